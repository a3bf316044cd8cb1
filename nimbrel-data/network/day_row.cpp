#include "nimbrel-data/network/day_row.h"

#include <charconv>
#include <map>

#include "console/cp437.h"
#include "log/records/day_readings.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/logbook/day_columns.h"

namespace nimbrel::companion::network {

namespace {

using weatherlog::DayRecord;

std::string List(std::string_view prefix, size_t count, bool key) {
    std::string list = key ? std::string(prefix) + "station, " + std::string(prefix) + "date" : "";
    for (size_t i = 0; i < count; ++i)
        list += (list.empty() ? "" : ", ") + std::string(prefix) + std::string(kDayColumns[i].name);
    return list;
}

// A text of COPY's text format: backslash, tab and line ends escaped.
std::string CopyText(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        if (c == '\\') escaped += "\\\\";
        else if (c == '\t') escaped += "\\t";
        else if (c == '\n') escaped += "\\n";
        else if (c == '\r') escaped += "\\r";
        else escaped += c;
    }
    return escaped;
}

template <typename Number>
bool Read(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::string DayColumnList(std::string_view prefix) { return List(prefix, kDayColumns.size(), true); }
std::string RecordColumnList(std::string_view prefix) { return List(prefix, kRecordColumns, false); }

std::string CopyLine(const StationId& station, values::CivilDate date, const DayRecord& day) {
    const values::UnitSystem units = weatherlog::UnitSystemOf(day);
    const weatherlog::Readings metric = weatherlog::ReadingsIn(day, values::UnitSystem::Metric);
    auto whole = [](int16_t value) { return std::to_string(value); };
    auto reading = [](float value) { return ValueText(Value{value}); };
    const std::string fields[] = {
        station.Text(),
        IsoDate(date),
        whole(day.reserved1),
        whole(day.day),
        whole(day.reserved2),
        whole(day.highTemp),
        whole(day.lowTemp),
        reading(day.barometer),
        whole(day.dryBulb),
        whole(day.wetBulb),
        reading(day.precipitation),
        CopyText(SnowText(day.snow)),
        whole(day.cloudCover),
        whole(day.reserved3),
        std::string(values::UnitName(units)),
        Shortest(metric.high),
        Shortest(metric.low),
        Shortest(metric.barometer),
        Shortest(metric.dryBulb),
        Shortest(metric.wetBulb),
        Shortest(metric.precipitation),
    };
    std::string line;
    for (const std::string& field : fields) line += (line.empty() ? "" : "\t") + field;
    return line + '\n';
}

std::optional<DayRecord> RecordFromTexts(const std::array<std::string_view, kRecordColumns>& texts,
                                         std::string& problem) {
    DayRecord day;
    int16_t* wholes[] = {&day.reserved1, &day.day,     &day.reserved2, &day.highTemp, &day.lowTemp,    nullptr,
                         &day.dryBulb,   &day.wetBulb, nullptr,        nullptr,       &day.cloudCover, &day.reserved3};
    for (size_t i = 0; i < kRecordColumns; ++i) {
        bool read = true;
        if (wholes[i]) read = Read(texts[i], *wholes[i]);
        else if (i == 5) read = Read(texts[i], day.barometer);
        else if (i == 8) read = Read(texts[i], day.precipitation);
        else if (const std::optional<char> snow = SnowByte(texts[i])) day.snow = *snow;
        else read = false;
        if (!read) {
            problem = "its " + std::string(kDayColumns[i].name) + " '" + std::string(texts[i]) +
                      "' is no value of a day's record";
            return std::nullopt;
        }
    }
    return day;
}

std::string SnowText(char snow) { return std::string(console::Glyph(static_cast<uint8_t>(snow))); }

std::optional<char> SnowByte(std::string_view glyph) {
    // Every byte's glyph is its own but that of byte 0, a blank like byte 32's.
    static const std::map<std::string_view, char> bytes = [] {
        std::map<std::string_view, char> table;
        for (int byte = 255; byte >= 1; --byte)
            table[console::Glyph(static_cast<uint8_t>(byte))] = static_cast<char>(byte);
        return table;
    }();
    const auto found = bytes.find(glyph);
    if (found == bytes.end()) return std::nullopt;
    return found->second;
}

}  // namespace nimbrel::companion::network
