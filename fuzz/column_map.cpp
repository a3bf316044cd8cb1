// nimbrel-data import's column map, as --map gives it and as a TOML file does. Input: a control byte (bit 0: the
// text is a TOML file), then the text.
// A map that is read names each field at most once, each with a column that is not empty; a map that is refused
// says why. Written out again, a map reads back as itself: as FIELD=COLUMN pairs (when no column holds ',' or '='
// or blanks at its ends, which the pairs cannot carry), and as TOML basic strings (when every column is UTF-8, as
// TOML's strings are).
#include <algorithm>
#include <cstdio>
#include <set>

#include "console/utf8.h"
#include "fuzz/fuzz_support.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/logbook/column_map.h"

using namespace nimbrel;
using namespace nimbrel::companion;

namespace {

using Fields = std::vector<std::pair<Column, std::string>>;

Fields Sorted(Fields fields) {
    std::sort(fields.begin(), fields.end());
    return fields;
}

void CheckRead(const MapRead& read, const std::string& text) {
    if (!read.map) {
        FUZZ_CHECK(!read.problem.empty(), "a map refused without a reason: %s", fuzz::Hex(text).c_str());
        return;
    }
    std::set<Column> seen;
    for (const auto& [field, column] : read.map->fields) {
        FUZZ_CHECK(seen.insert(field).second, "a field mapped twice: %s", fuzz::Hex(text).c_str());
        FUZZ_CHECK(!column.empty(), "a field mapped to no column: %s", fuzz::Hex(text).c_str());
    }
}

// Whether `text` is well-formed UTF-8, which is all a TOML string holds.
bool WellFormed(std::string_view text) {
    while (!text.empty()) {
        const std::optional<console::Utf8Char> c = console::DecodeUtf8(text);
        if (!c) return false;
        text.remove_prefix(c->length);
    }
    return true;
}

// `text` as a TOML basic string: '"' and '\\' escaped, and every control character as \uXXXX.
std::string TomlString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

bool PairsCanCarry(const std::string& column) {
    return column.find_first_of(",=") == std::string::npos && Trimmed(column) == column;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::Reader r{data, size};
    const bool toml = r.byte() & 1;
    const std::string text = r.rest();
    const MapRead read = toml ? MapFromToml(text, "map.toml") : MapFromText(text);
    CheckRead(read, text);
    if (!read.map) return 0;

    if (std::all_of(read.map->fields.begin(), read.map->fields.end(),
                    [](const auto& f) { return PairsCanCarry(f.second); })) {
        std::string pairs;
        for (const auto& [field, column] : read.map->fields)
            pairs += (pairs.empty() ? "" : ",") + std::string(ColumnName(field)) + "=" + column;
        const MapRead again = MapFromText(pairs);
        FUZZ_CHECK(again.map && again.map->fields == read.map->fields, "the pairs %s do not read back",
                   fuzz::Hex(pairs).c_str());
    }

    if (!std::all_of(read.map->fields.begin(), read.map->fields.end(),
                     [](const auto& f) { return WellFormed(f.second); }))
        return 0;
    std::string written;
    for (const auto& [field, column] : read.map->fields)
        written += std::string(ColumnName(field)) + " = " + TomlString(column) + "\n";
    const MapRead again = MapFromToml(written, "again.toml");
    FUZZ_CHECK(again.map && Sorted(again.map->fields) == Sorted(read.map->fields), "the TOML %s does not read back",
               fuzz::Hex(written).c_str());
    return 0;
}
