#include "nimbrel-data/chart/chart_title.h"

#include <array>
#include <cstdint>
#include <optional>

#include "shell/console/cp437.h"

namespace nimbrel::companion {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// NIMB.CFG as a stream of fields.
class Fields {
public:
    explicit Fields(std::string_view bytes) : rest_(bytes) {}

    // Passes over what lies between records; true when nothing else is left.
    bool AtEnd() {
        while (!rest_.empty() && (IsBlank(rest_[0]) || IsLineEnd(rest_[0]) || rest_[0] == '\x1a')) Take();
        return rest_.empty();
    }

    // The next field and its separator; nothing when the file ends before the field starts.
    std::optional<std::string> Field() {
        while (!rest_.empty() && IsBlank(rest_[0])) Take();
        if (rest_.empty()) return std::nullopt;
        std::string text;
        if (rest_[0] == '"') {
            Take();
            while (!rest_.empty() && rest_[0] != '"') text += Take();
            if (!rest_.empty()) Take();  // the closing quote
            while (!rest_.empty() && !IsSeparator(rest_[0])) Take();
        } else {
            while (!rest_.empty() && !IsSeparator(rest_[0])) text += Take();
            while (!text.empty() && IsBlank(text.back())) text.pop_back();
        }
        if (!rest_.empty() && Take() == '\r' && !rest_.empty() && rest_[0] == '\n') Take();
        return text;
    }

private:
    static bool IsSeparator(char c) { return c == ',' || IsLineEnd(c); }
    char Take() {
        const char c = rest_[0];
        rest_.remove_prefix(1);
        return c;
    }

    std::string_view rest_;
};

}  // namespace

std::string MonthLabel(int month, int year) {
    const std::string name(chart::MonthName(month));
    return year == 0 ? name + " without a year" : name + " " + std::to_string(year);
}

std::string CityOfLocationFile(std::string_view bytes) {
    std::string city;
    Fields in(bytes);
    while (!in.AtEnd()) {
        std::array<std::optional<std::string>, 4> record;  // City, State, OldFilesAnswer, DoneFlag
        for (std::optional<std::string>& field : record) field = in.Field();
        if (record[3] && !record[3]->empty()) city = *record[0];
    }
    std::string utf8;
    for (char c : city) utf8 += shell::Glyph(static_cast<uint8_t>(c));
    return utf8;
}

std::string ChartTitle(std::string_view city, const std::vector<chart::ChartMonth>& months) {
    if (months.empty()) return std::string(city);
    const chart::ChartMonth& first = months.front();
    const chart::ChartMonth& last = months.back();
    std::string when = MonthLabel(first.month, first.year);
    if (first.month != last.month || first.year != last.year) {
        when = first.year == last.year && first.year != 0 ? std::string(chart::MonthName(first.month)) : when;
        when += " to " + MonthLabel(last.month, last.year);
    }
    return city.empty() ? when : std::string(city) + ", " + when;
}

}  // namespace nimbrel::companion
