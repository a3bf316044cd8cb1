// The forecast journal's lines, as the program writes them and the companion reads them. Input: a journal's bytes;
// when they end in 0xF5 and two more bytes, those three are no part of it but stretch one of its lines to within
// two bytes of kLongestLine (see Stretched; 0xF5 is in no UTF-8 text, so no journal the program writes ends so).
// - Each line, and the whole input, read by ParseJournalLine from a buffer of exactly its size, is taken exactly
//   when a judgement of this file takes it (a JSON grammar after RFC 8259 with UTF-8 after RFC 3629, a byte order
//   mark before it let pass, and each field checked on the text of its value), with the values that judgement
//   reads; a line refused says why in one short printable line. An entry taken, written again, reads back the same.
// - The entry MakeJournalEntry makes of readings taken from the input (under either unit system, printed or not,
//   at any time of any day, or with a time of any text) is one line, which both read back as that entry; so is it
//   with a field left out or given a value near the edge of what a field takes (every field with every such value
//   for the first input, one of them as the input says for the others).
// - The journal as a file, streamed by ForEachLine, gives the lines a split of its bytes gives (numbered from 1,
//   the empty ones left out, a CR before the line end dropped, one longer than kLongestLine cut to that); ForEachEntry
//   gives the entries of those lines read one at a time, in order, and one printable message for each line it
//   leaves out; and over a log of two months the scorecard of those entries counts the entries, their months and
//   their rules as they are counted here, and scores the rules as score --compare scores them side by side.
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "forecast/rules/barometer.h"
#include "forecast/journal/journal.h"
#include "fuzz/fuzz_support.h"
#include "log/records/testing/day_builder.h"
#include "nimbrel-data/forecast/journal_entries.h"
#include "nimbrel-data/forecast/journal_file.h"
#include "nimbrel-data/forecast/scorecard.h"
#include "nimbrel-data/forecast/side_by_side.h"

using namespace nimbrel;
using namespace nimbrel::companion;
using forecast::JournalEntry;

namespace {

// ---- The judgement: a JSON text read here, byte by byte.

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// What the judgement makes of a text: whether it is one JSON text that is an object, and then its members' values
// as the text they are written in, by the member's name (the last of a name counts, as a JSON object is read).
struct Judged {
    bool object = false;
    std::map<std::string, std::string_view> members;
};

class Grammar {
public:
    explicit Grammar(std::string_view text) : s_(text) {}

    Judged Judge() {
        Judged judged;
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;  // a byte order mark before the text is let pass
        Space();
        if (Take('{')) {
            judged.object = true;
            Space();
            if (!Take('}')) {
                for (;;) {
                    std::string name;
                    Space();
                    if (!String(&name)) return {};
                    Space();
                    if (!Take(':')) return {};
                    Space();
                    const size_t start = at_;
                    if (!Value()) return {};
                    size_t end = at_;
                    while (end > start && IsSpace(s_[end - 1])) --end;
                    judged.members[name] = s_.substr(start, end - start);
                    if (Take(',')) continue;
                    if (Take('}')) break;
                    return {};
                }
            }
        } else if (!Value()) {
            return {};
        }
        Space();
        if (More()) return {};
        return judged;
    }

    // The characters of the string the text is, when it is one and nothing more.
    static std::optional<std::string> Decoded(std::string_view text) {
        Grammar g(text);
        std::string decoded;
        if (!g.String(&decoded) || g.More()) return std::nullopt;
        return decoded;
    }

private:
    std::string_view s_;
    size_t at_ = 0;

    bool More() const { return at_ < s_.size(); }
    bool Next(char c) const { return More() && s_[at_] == c; }
    bool Take(char c) {
        if (!Next(c)) return false;
        ++at_;
        return true;
    }
    void Space() {
        while (More() && IsSpace(s_[at_])) ++at_;
    }
    void Digits() {
        while (More() && IsDigit(s_[at_])) ++at_;
    }
    bool Word(std::string_view word) {
        if (s_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }
    unsigned char ByteAt(size_t k) const { return static_cast<unsigned char>(s_[k]); }
    bool Continues(size_t k, unsigned char low = 0x80, unsigned char high = 0xBF) const {
        return at_ + k < s_.size() && ByteAt(at_ + k) >= low && ByteAt(at_ + k) <= high;
    }

    // One character of two to four bytes, as RFC 3629 allows them.
    bool Utf8() {
        const unsigned char c = ByteAt(at_);
        size_t length = 0;
        if (c >= 0xC2 && c <= 0xDF && Continues(1)) length = 2;
        else if (c == 0xE0 && Continues(1, 0xA0) && Continues(2)) length = 3;
        else if (((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) && Continues(1) && Continues(2)) length = 3;
        else if (c == 0xED && Continues(1, 0x80, 0x9F) && Continues(2)) length = 3;
        else if (c == 0xF0 && Continues(1, 0x90) && Continues(2) && Continues(3)) length = 4;
        else if (c >= 0xF1 && c <= 0xF3 && Continues(1) && Continues(2) && Continues(3)) length = 4;
        else if (c == 0xF4 && Continues(1, 0x80, 0x8F) && Continues(2) && Continues(3)) length = 4;
        at_ += length;
        return length > 0;
    }

    bool Hex4(uint32_t& code) {
        if (at_ + 4 > s_.size()) return false;
        code = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = s_[at_++];
            const int digit = IsDigit(c)             ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return false;
            code = code * 16 + static_cast<uint32_t>(digit);
        }
        return true;
    }

    // A string; its characters appended to `decoded` when there is one. A surrogate must be half of a pair.
    bool String(std::string* decoded) {
        std::string ignored;
        std::string& out = decoded ? *decoded : ignored;
        if (!Take('"')) return false;
        for (;;) {
            if (!More()) return false;
            const unsigned char c = ByteAt(at_);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20) return false;
            if (c >= 0x80) {
                const size_t start = at_;
                if (!Utf8()) return false;
                out.append(s_.substr(start, at_ - start));
                continue;
            }
            ++at_;
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (!More()) return false;
            const char escape = s_[at_++];
            static constexpr std::string_view kFrom = "\"\\/bfnrt", kTo = "\"\\/\b\f\n\r\t";
            if (const size_t simple = kFrom.find(escape); simple != std::string_view::npos) {
                out += kTo[simple];
                continue;
            }
            uint32_t code = 0;
            if (escape != 'u' || !Hex4(code) || (code >= 0xDC00 && code <= 0xDFFF)) return false;
            if (code >= 0xD800 && code <= 0xDBFF) {
                uint32_t low = 0;
                if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            }
            AppendUtf8(out, code);
        }
    }

    // A number; one too large for a double is none.
    bool Number() {
        const size_t start = at_;
        Take('-');
        if (!Take('0')) {
            if (!More() || s_[at_] < '1' || s_[at_] > '9') return false;
            Digits();
        }
        if (Take('.')) {
            if (!More() || !IsDigit(s_[at_])) return false;
            Digits();
        }
        if (Take('e') || Take('E')) {
            if (!Take('+')) Take('-');
            if (!More() || !IsDigit(s_[at_])) return false;
            Digits();
        }
        const std::string token(s_.substr(start, at_ - start));
        return std::isfinite(std::strtod(token.c_str(), nullptr));
    }

    bool Scalar() { return Next('"') ? String(nullptr) : Word("true") || Word("false") || Word("null") || Number(); }

    // A member's name and its colon.
    bool Name() {
        Space();
        if (!String(nullptr)) return false;
        Space();
        return Take(':');
    }

    // Any value, the containers open kept on a stack of their own (however deep they go), and the spaces after it.
    bool Value() {
        std::vector<char> open;  // the closing bracket of each
        for (;;) {
            Space();
            if (Take('{')) {
                Space();
                if (!Take('}')) {
                    open.push_back('}');
                    if (!Name()) return false;
                    continue;
                }
            } else if (Take('[')) {
                Space();
                if (!Take(']')) {
                    open.push_back(']');
                    continue;
                }
            } else if (!Scalar()) {
                return false;
            }
            for (;;) {  // a value ended; so does each container it closes
                Space();
                if (open.empty()) return true;
                if (Take(',')) {
                    if (open.back() == '}' && !Name()) return false;
                    break;
                }
                if (!Take(open.back())) return false;
                open.pop_back();
            }
        }
    }
};

// A whole number from low to high, written as one: digits after an optional minus, no fraction, no exponent.
std::optional<int> WholeText(std::string_view text, int low, int high) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const int n = (negative ? -1 : 1) * std::stoi(std::string(digits));
    if (n < low || n > high) return std::nullopt;
    return n;
}

// An array of such numbers. `text` is a JSON value already: without a string in it, its spaces are only spaces.
std::optional<std::vector<int>> WholesText(std::string_view text, int low, int high) {
    if (text.find('"') != std::string_view::npos) return std::nullopt;
    std::string squeezed;
    for (char c : text)
        if (!IsSpace(c)) squeezed += c;
    if (squeezed.size() < 2 || squeezed.front() != '[' || squeezed.back() != ']') return std::nullopt;
    std::vector<int> numbers;
    std::string_view rest = std::string_view(squeezed).substr(1, squeezed.size() - 2);
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        const std::optional<int> n = WholeText(rest.substr(0, comma), low, high);
        if (!n) return std::nullopt;
        numbers.push_back(*n);
        rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
    }
    return numbers;
}

// An array of arrays of such numbers.
std::optional<std::vector<std::vector<int>>> LinesText(std::string_view text, int low, int high) {
    std::string squeezed;
    for (char c : text)
        if (!IsSpace(c)) squeezed += c;
    if (text.find('"') != std::string_view::npos || squeezed.size() < 2 || squeezed.front() != '[' ||
        squeezed.back() != ']')
        return std::nullopt;
    std::vector<std::vector<int>> lines;
    const std::string_view inner = std::string_view(squeezed).substr(1, squeezed.size() - 2);
    for (size_t at = 0; at < inner.size();) {
        const size_t close = inner.find(']', at);
        if (inner[at] != '[' || close == std::string_view::npos) return std::nullopt;
        std::optional<std::vector<int>> line = WholesText(inner.substr(at, close + 1 - at), low, high);
        if (!line) return std::nullopt;
        lines.push_back(std::move(*line));
        at = close + 1;
        if (at < inner.size() && inner[at++] != ',') return std::nullopt;
    }
    return lines;
}

std::optional<char> LetterText(std::string_view text, std::string_view letters) {
    const std::optional<std::string> s = Grammar::Decoded(text);
    if (!s || s->size() != 1 || letters.find((*s)[0]) == std::string_view::npos) return std::nullopt;
    return (*s)[0];
}

// The fields of an entry's line.
constexpr const char* kFields[] = {"time", "unit", "inHg", "mb",    "tendency", "temperature", "humidity",
                                   "wind", "sky",  "band", "rules", "printed",  "phrases"};

// The entry the judgement reads in `line`: one JSON object holding every field of an entry, each what it must be.
std::optional<JournalEntry> Judge(std::string_view line) {
    const Judged judged = Grammar(line).Judge();
    if (!judged.object) return std::nullopt;
    const auto field = [&](const char* name) {
        const auto it = judged.members.find(name);
        return it == judged.members.end() ? std::optional<std::string_view>() : it->second;
    };
    for (const char* name : kFields)
        if (!field(name)) return std::nullopt;

    JournalEntry e;
    forecast::Observation& obs = e.observation;
    const std::optional<std::string> time = Grammar::Decoded(*field("time"));
    const std::optional<char> unit = LetterText(*field("unit"), "AM");
    const std::optional<char> tendency = LetterText(*field("tendency"), "RFS");
    const std::string_view inHg = *field("inHg");
    const bool inHgNumber = !inHg.empty() && (inHg[0] == '-' || IsDigit(inHg[0]));
    std::optional<int> wholes[5];
    const char* const wholeNames[5] = {"mb", "temperature", "humidity", "wind", "sky"};
    for (int k = 0; k < 5; ++k) wholes[k] = WholeText(*field(wholeNames[k]), -32768, 32767);
    const std::optional<int> band = WholeText(*field("band"), 1, 4);
    const std::optional<std::vector<int>> rules = WholesText(*field("rules"), 1, 38);
    const std::string_view printed = *field("printed");
    std::optional<std::vector<std::vector<int>>> phrases = LinesText(*field("phrases"), 1, 33);
    if (!time || !unit || !tendency || !inHgNumber || !band || !rules || (printed != "true" && printed != "false") ||
        !phrases)
        return std::nullopt;
    for (const std::optional<int>& w : wholes)
        if (!w) return std::nullopt;

    e.time = *time;
    e.units = *unit == 'A' ? values::UnitSystem::American : values::UnitSystem::Metric;
    obs.pressureInHg = std::strtod(std::string(inHg).c_str(), nullptr);
    obs.pressureMb = static_cast<int16_t>(*wholes[0]);
    obs.tendency = *tendency;
    obs.temperature = static_cast<int16_t>(*wholes[1]);
    obs.humidity = static_cast<int16_t>(*wholes[2]);
    obs.windDirection = static_cast<int16_t>(*wholes[3]);
    obs.skyCondition = static_cast<int16_t>(*wholes[4]);
    e.band = *band;
    e.rules = *rules;
    e.printed = printed == "true";
    e.phrases = std::move(*phrases);
    return e;
}

// ---- The program's reader against it.

std::string Shown(std::string_view text) { return fuzz::Hex(text.substr(0, 600)); }

// No control byte (a message's line end apart) reaches the terminal.
bool NoControlBytes(std::string_view text) {
    for (unsigned char c : text)
        if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
    return true;
}

// ParseJournalLine on a buffer of exactly the line's bytes, so that a read past its end is a finding.
std::optional<JournalEntry> Parse(std::string_view line, std::string& problem) {
    const std::unique_ptr<char[]> own(new char[line.size()]);
    std::memcpy(own.get(), line.data(), line.size());
    return forecast::ParseJournalLine(std::string_view(own.get(), line.size()), problem);
}

// The program's reader takes `line` exactly when the judgement does, and reads it so; an entry it takes reads back
// the same once written again.
std::optional<JournalEntry> CheckLine(std::string_view line) {
    std::string problem;
    const std::optional<JournalEntry> read = Parse(line, problem);
    const std::optional<JournalEntry> judged = Judge(line);
    FUZZ_CHECK(read.has_value() == judged.has_value(), "the line %s is %s (%s)", Shown(line).c_str(),
               read ? "taken by the reader, refused by the judgement" : "refused by the reader, taken by the judgement",
               problem.c_str());
    if (!read) {
        FUZZ_CHECK(!problem.empty() && problem.size() < 200 && NoControlBytes(problem) &&
                       problem.find('\n') == std::string::npos,
                   "the line %s refused with the problem '%s'", Shown(line).c_str(), problem.c_str());
        return std::nullopt;
    }
    FUZZ_CHECK(*read == *judged, "the line %s read otherwise than judged: mb %d/%d, inHg %.17g/%.17g, time %s/%s",
               Shown(line).c_str(), read->observation.pressureMb, judged->observation.pressureMb,
               read->observation.pressureInHg, judged->observation.pressureInHg, Shown(read->time).c_str(),
               Shown(judged->time).c_str());
    const std::string again = forecast::ToJson(*read).dump();
    FUZZ_CHECK(again.find_first_of("\r\n") == std::string::npos, "written again over more than one line: %s",
               Shown(again).c_str());
    FUZZ_CHECK(Parse(again, problem) == read, "the line %s written again as %s reads otherwise", Shown(line).c_str(),
               Shown(again).c_str());
    return read;
}

// ---- The writer: an entry made of fuzzed readings.

// Values near the edges of what one field or another takes, as they are written in a line, separated by spaces.
constexpr std::string_view kValueList =
    R"(0 1 4 5 -1 -0 8 33 34 38 39 -32768 -32769 32767 32768 65535 2147483648 9223372036854775807 )"
    R"(9223372036854775808 18446744073709551615 18446744073709551616 18446744073709518848 -9223372036854775808 )"
    R"(-9223372036854775809 1.0 1e0 0.5 1e400 -1e400 1e-400 "" "A" "M" "R" "S" "AM" "a" "\u0041" "\u0000" true )"
    R"(false null [] [[]] [1] [38] [39] [0] [[1]] [[33]] [[34]] [1,[2]] [[1],2] {} "9999-12-31T23:59:59" )"
    R"("0000-01-01T00:00:00" "2024-02-29" "2023-02-29")";

const std::vector<std::string_view>& Values() {
    static const std::vector<std::string_view> values = [] {
        std::vector<std::string_view> split;
        for (std::string_view rest = kValueList; !rest.empty();) {
            const size_t space = std::min(rest.find(' '), rest.size());
            split.push_back(rest.substr(0, space));
            rest.remove_prefix(std::min(space + 1, rest.size()));
        }
        return split;
    }();
    return values;
}

// The line of `entry` with field `field` written as value `value`, or left out for the value after the last.
std::string Varied(const JournalEntry& entry, size_t field, size_t value) {
    nlohmann::ordered_json j = forecast::ToJson(entry);
    if (value == Values().size()) {
        j.erase(kFields[field]);
        return j.dump();
    }
    const std::string placeholder = "\"\xC3\xA9\xC3\xA9\"";  // no other value of the line holds a letter beyond ASCII
    j[kFields[field]] = placeholder.substr(1, placeholder.size() - 2);
    std::string line = j.dump();
    return line.replace(line.find(placeholder), placeholder.size(), Values()[value]);
}

void CheckWritten(fuzz::Reader r) {
    const uint8_t flags = r.byte();
    const values::UnitSystem units = flags & 1 ? values::UnitSystem::Metric : values::UnitSystem::American;
    const bool printing = flags & 2;
    forecast::Observation obs;
    obs.tendency = "RFS"[r.byte() % 3];
    if (flags & 4) {  // any readings the line can hold
        uint64_t bits = 0;
        for (int k = 0; k < 8; ++k) bits = bits << 8 | r.byte();
        std::memcpy(&obs.pressureInHg, &bits, sizeof bits);
        if (!std::isfinite(obs.pressureInHg)) obs.pressureInHg = static_cast<double>(bits >> 12);
        obs.pressureMb = static_cast<int16_t>(r.u16());
        obs.humidity = static_cast<int16_t>(r.u16());
        obs.windDirection = static_cast<int16_t>(r.u16());
        obs.skyCondition = static_cast<int16_t>(r.u16());
    } else {  // those the forecast's questions accept, the barometer in the other unit as the report converts it
        if (units == values::UnitSystem::Metric) obs.pressureMb = static_cast<int16_t>(800 + r.u16() % 351);
        else obs.pressureInHg = 27 + 7 * (r.u16() / 65535.0);
        forecast::ConvertBarometer(obs, units);
        obs.humidity = static_cast<int16_t>(1 + r.byte() % 100);
        obs.windDirection = static_cast<int16_t>(1 + r.byte() % 8);
        obs.skyCondition = static_cast<int16_t>(1 + r.byte() % 5);
    }
    obs.temperature = static_cast<int16_t>(r.u16());
    std::string time;
    if (flags & 8) {  // a text of any characters the time could be written with
        time = r.take(r.byte() % 40);
        for (char& c : time) c = static_cast<char>(c & 0x7F);
    } else {
        const values::CivilDate date{r.u16() % 10000, 1 + r.byte() % 12, 1 + r.byte() % 31};
        uint64_t bits = 0;
        for (int k = 0; k < 8; ++k) bits = bits << 8 | r.byte();
        double seconds = 0;
        std::memcpy(&seconds, &bits, sizeof bits);
        time = forecast::LocalTime(date, seconds);
        FUZZ_CHECK(time.size() == 19 && values::ParseDate(time.substr(0, 10)).has_value() ==
                                            (date.year > 0 && date.day <= values::DaysInMonth(date.year, date.month)),
                   "the time %s", time.c_str());
    }
    const JournalEntry entry = forecast::MakeJournalEntry(time, units, obs, printing);
    const std::string line = forecast::ToJson(entry).dump();
    FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos, "an entry written over more than one line: %s",
               Shown(line).c_str());
    const std::optional<JournalEntry> read = CheckLine(line);
    FUZZ_CHECK(read == entry, "the entry written as %s reads back otherwise", Shown(line).c_str());

    // The first entry with each field in turn given each value near the edge of what some field takes, or left
    // out; the later ones with one of those, as their input says.
    static bool swept = false;
    const size_t field = r.byte() % std::size(kFields), value = r.byte() % (Values().size() + 1);
    if (!swept) {
        swept = true;
        for (size_t f = 0; f < std::size(kFields); ++f)
            for (size_t v = 0; v <= Values().size(); ++v) CheckLine(Varied(entry, f, v));
    }
    CheckLine(Varied(entry, field, value));
}

// ---- The journal as a file.

struct Line {
    int number = 0;
    std::string_view text;  // in the journal
    bool cut = false;
};

// The lines of a journal, split here.
std::vector<Line> Split(std::string_view journal) {
    std::vector<Line> lines;
    int number = 0;
    for (size_t start = 0; start < journal.size();) {
        const size_t end = std::min(journal.find('\n', start), journal.size());
        std::string_view raw = journal.substr(start, end - start);
        ++number;
        const bool cut = raw.size() > kLongestLine;
        if (cut) raw = raw.substr(0, kLongestLine);
        else if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        if (!raw.empty()) lines.push_back({number, raw, cut});
        start = end + 1;
    }
    return lines;
}

// The journal with line `which` (counted among all its lines, empty ones too) made `length` bytes long, a CR at its
// end counted: by spaces after it (before that CR) to kLongestLine bytes or more, so that what a cut keeps of it is
// as much JSON as it was; by x before it below kLongestLine, which the reader refuses at its first byte rather than
// after a mebibyte.
std::string Stretched(std::string_view journal, size_t which, size_t length) {
    size_t count = 0;  // of all lines, empty ones too
    for (size_t start = 0; start < journal.size(); start = std::min(journal.find('\n', start), journal.size()) + 1)
        ++count;
    size_t start = 0;
    for (size_t k = which % std::max<size_t>(count, 1); k > 0; --k) start = journal.find('\n', start) + 1;
    const size_t end = std::min(journal.find('\n', start), journal.size());
    const size_t at = length < kLongestLine ? start : end > start && journal[end - 1] == '\r' ? end - 1 : end;
    std::string out(journal.substr(0, at));
    if (end - start < length) out.append(length - (end - start), length < kLongestLine ? 'x' : ' ');
    out.append(journal.substr(at));
    return out;
}

// December 2026 (American) and January 2027 (Metric) of the log, rain every third day, the cloud cover and the high
// changing from day to day.
const LogDays& Log() {
    static const LogDays log = [] {
        std::vector<weatherlog::LogMonth> months = {{{"", "", 12, 2026}, {}}, {{"", "", 1, 2027}, {}}};
        for (int16_t d = 1; d <= 31; ++d) {
            months[0].days.push_back(weatherlog::testing::Day(d, static_cast<int16_t>(30 + d % 7), 20, 30.1f, 40, 35,
                                                              d % 3 == 0 ? 0.2f : 0.0f, 'N',
                                                              static_cast<int16_t>(d * 17 % 101)));
            months[1].days.push_back(weatherlog::testing::Day(d, static_cast<int16_t>(d % 5), -5, 1015, 2, 1,
                                                              d % 3 == 1 ? 3.0f : 0.0f, d % 6 == 1 ? 'Y' : 'N',
                                                              static_cast<int16_t>(d * 29 % 101)));
        }
        return LogDays(months);
    }();
    return log;
}

void CheckJournal(const std::string& journal) {
    const std::vector<Line> expected = Split(journal);
    fuzz::WriteFile(std::string(forecast::kJournalName), journal);
    const std::string path = (fuzz::Scratch() / forecast::kJournalName).string();

    size_t streamed = 0;
    std::string problem;
    const bool read = ForEachLine(
        path,
        [&](const NumberedLine& l) {
            FUZZ_CHECK(streamed < expected.size(), "more than the %zu lines streamed", expected.size());
            const Line& e = expected[streamed++];
            FUZZ_CHECK(l.number == e.number && l.text == e.text && l.cut == e.cut,
                       "line %zu streamed as number %d (%zu bytes%s), split as %d (%zu bytes%s)", streamed, l.number,
                       l.text.size(), l.cut ? ", cut" : "", e.number, e.text.size(), e.cut ? ", cut" : "");
        },
        problem);
    FUZZ_CHECK(read, "the journal is not read: %s", problem.c_str());
    FUZZ_CHECK(streamed == expected.size(), "%zu lines streamed of %zu", streamed, expected.size());

    // The entries of the lines one by one, the reader judged on each; a line cut to kLongestLine is none.
    std::vector<DatedEntry> one;
    std::vector<const Line*> leftOut;
    for (const Line& l : expected) {
        // A line of a mebibyte is judged alone: the program's reader, run on it once more, would only take time.
        std::optional<JournalEntry> entry = l.cut                    ? std::nullopt
                                            : l.text.size() <= 65536 ? CheckLine(l.text)
                                                                     : Judge(l.text);
        const std::optional<values::CivilDate> date =
            entry ? values::ParseDate(std::string_view(entry->time).substr(0, 10)) : std::nullopt;
        if (date) one.push_back({*date, std::move(*entry)});
        else leftOut.push_back(&l);
    }

    std::ostringstream out, err;
    const Streams io{out, err};
    std::vector<DatedEntry> given;
    ScorecardTally tally(Log());
    SideBySide sides(Log(), journal.size() % 2 ? forecast::Hemisphere::South : forecast::Hemisphere::North);
    FUZZ_CHECK(ForEachEntry(path, Period{}, io,
                            [&](const DatedEntry& e) {
                                given.push_back(e);
                                tally.Add(e);
                                sides.Add(e);
                            }),
               "the journal's entries are not read: %s", err.str().c_str());
    FUZZ_CHECK(out.str().empty(), "results written while reading the journal");
    FUZZ_CHECK(given.size() == one.size(), "%zu entries given of %zu", given.size(), one.size());
    for (size_t k = 0; k < one.size(); ++k)
        FUZZ_CHECK(given[k].date == one[k].date && given[k].entry == one[k].entry, "entry %zu given otherwise", k);
    const std::string messages = err.str();
    FUZZ_CHECK(NoControlBytes(messages), "a message with a control byte: %s", Shown(messages).c_str());
    size_t at = 0;
    for (const Line* l : leftOut) {
        const std::string start =
            "nimbrel-data: " + path + ":" + std::to_string(l->number) + ": not a forecast, left out: ";
        FUZZ_CHECK(messages.compare(at, start.size(), start) == 0, "no message for line %d: %s", l->number,
                   Shown(messages.substr(at, 200)).c_str());
        const size_t end = messages.find('\n', at);
        FUZZ_CHECK(end != std::string::npos && end - at < start.size() + 200, "a message for line %d of %zu bytes",
                   l->number, end - at);
        const std::string_view why = std::string_view(messages).substr(at + start.size(), end - at - start.size());
        FUZZ_CHECK((why == "longer than " + std::to_string(kLongestLine) + " bytes") == l->cut,
                   "line %d%s left out as %s", l->number, l->cut ? ", cut," : "", std::string(why).c_str());
        at = end + 1;
    }
    FUZZ_CHECK(at == messages.size(), "messages for more than the %zu lines left out", leftOut.size());

    // The scorecard counts every entry once, in its month, and every rule each time it fired.
    const Scorecard card = tally.Result();
    std::map<std::pair<int, int>, int> months;
    std::map<int, int> fired;
    for (const DatedEntry& e : one) {
        ++months[{e.date.year, e.date.month}];
        for (int rule : e.entry.rules) ++fired[rule];
    }
    const auto counted = [](const PrecipitationScore& p) { return p.table.Verified() + p.unverified; };
    FUZZ_CHECK(card.precipitation.entries == static_cast<int>(one.size()) &&
                   counted(card.precipitation) == card.precipitation.entries,
               "%d entries scored (%d counted) of %zu", card.precipitation.entries, counted(card.precipitation),
               one.size());
    FUZZ_CHECK(card.months.size() == months.size(), "%zu months scored of %zu", card.months.size(), months.size());
    for (const MonthScore& m : card.months) {
        const auto it = months.find({m.year, m.month});
        FUZZ_CHECK(
            it != months.end() && m.precipitation.entries == it->second && counted(m.precipitation) == it->second,
            "%04d-%02d scored with %d entries", m.year, m.month, m.precipitation.entries);
    }
    FUZZ_CHECK(card.rules.size() == fired.size(), "%zu rules scored of %zu", card.rules.size(), fired.size());
    for (const RuleScore& r : card.rules)
        FUZZ_CHECK(fired.count(r.rule) && r.fired == fired[r.rule] &&
                       (!r.scored || r.verified + r.failed + r.unverified == r.fired),
                   "rule %d scored as fired %d times, of %d", r.rule, r.fired, fired[r.rule]);

    // Side by side with the other forecasters, the rules' forecasts are those the scorecard verified.
    const Comparison compared = sides.Result();
    const Contingency& rules = compared.forecasters[static_cast<size_t>(Forecaster::Rules)].table;
    const Contingency& scored = card.precipitation.table;
    FUZZ_CHECK(compared.forecasts == card.precipitation.entries && rules.hits == scored.hits &&
                   rules.falseAlarms == scored.falseAlarms && rules.misses == scored.misses &&
                   rules.correctNegatives == scored.correctNegatives && compared.first == card.first &&
                   compared.last == card.last && compared.months.size() == card.months.size(),
               "the comparison of %d forecasts scores the rules otherwise than the scorecard of %d", compared.forecasts,
               card.precipitation.entries);
    for (const ForecasterScore& f : compared.forecasters)
        FUZZ_CHECK(f.table.Verified() <= compared.forecasts, "%d verified of %d forecasts", f.table.Verified(),
                   compared.forecasts);

    if (!one.empty()) {
        values::CivilDate first = one[0].date, last = one[0].date;
        const auto before = [](values::CivilDate a, values::CivilDate b) {
            return values::DaysFromCivil(a) < values::DaysFromCivil(b);
        };
        for (const DatedEntry& e : one) {
            if (before(e.date, first)) first = e.date;
            if (before(last, e.date)) last = e.date;
        }
        FUZZ_CHECK(card.first == first && card.last == last, "the span of the entries scored otherwise");
    } else {
        FUZZ_CHECK(!card.first && !card.last, "a span without entries");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    fuzz::Reset();
    const bool stretched = size >= 3 && data[size - 3] == 0xF5;
    // The whole input as one line, when it is not one line of the journal already.
    if (stretched || input.find_first_of("\r\n") != std::string_view::npos) CheckLine(input);
    CheckWritten(fuzz::Reader{data, size});
    if (stretched) {
        CheckJournal(Stretched(input.substr(0, size - 3), data[size - 2], kLongestLine - 2 + data[size - 1] % 5));
    } else {
        CheckJournal(std::string(input));
    }
    return 0;
}
