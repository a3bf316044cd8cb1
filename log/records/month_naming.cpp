#include "log/records/month_naming.h"

#include <charconv>

#include "console/cp437.h"

namespace nimbrel::weatherlog {

namespace {

constexpr MonthNames kMonths[] = {
    {"JAN", "January"},   {"FEB", "February"}, {"MAR", "March"},    {"APR", "April"},
    {"MAY", "May"},       {"JUN", "June"},     {"JUL", "July"},     {"AUG", "August"},
    {"SEP", "September"}, {"OCT", "October"},  {"NOV", "November"}, {"DEC", "December"},
};

// The year `digits` names, when it is written as std::to_string writes it.
std::optional<int16_t> YearOf(std::string_view digits) {
    int year = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), year);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    if (year < kFirstYear || year > kLastYear) return std::nullopt;
    return static_cast<int16_t>(year);
}

}  // namespace

MonthNames MonthNameTable(int month) {
    if (month < 1 || month > 12) return {};
    return kMonths[month - 1];
}

std::string LongName(int month, int16_t year, Naming naming) {
    const std::string abbreviation(MonthNameTable(month).abbreviation);
    if (year == 0) return "NOYEAR  " + abbreviation;
    const std::string digits = std::to_string(year);
    if (naming == Naming::Current) return "nim-" + digits + abbreviation;
    return "nim" + (year > 0 ? " " + digits : digits) + abbreviation;
}

std::string StoredName(std::string_view longName) {
    std::string upper(longName);
    for (char& c : upper) c = console::Upper(c);
    std::string name = upper.substr(0, 8);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (upper.size() > 8) name += "." + upper.substr(8, 3);
    return name;
}

std::optional<NamedMonth> MonthOfStoredName(std::string_view storedName) {
    std::string upper(storedName);
    for (char& c : upper) c = console::Upper(c);
    // The long name back: eight characters of name, padded with blanks, and what follows the period.
    const size_t dot = upper.find('.');
    std::string longName = upper.substr(0, dot);
    if (dot != std::string::npos) {
        if (longName.size() > 8) return std::nullopt;
        longName.resize(8, ' ');
        longName += upper.substr(dot + 1);
    }
    if (longName.size() < 3) return std::nullopt;
    const std::string_view prefix = std::string_view(longName).substr(0, longName.size() - 3);
    const std::string_view abbreviation = std::string_view(longName).substr(longName.size() - 3);
    int month = 0;
    for (int m = 1; m <= 12; ++m)
        if (MonthNameTable(m).abbreviation == abbreviation) month = m;
    if (month == 0) return std::nullopt;

    // Every reading of the prefix, the current naming first; the one whose name is this name counts.
    std::optional<NamedMonth> candidates[3];
    if (prefix == "NOYEAR  ") candidates[0] = NamedMonth{month, 0, Naming::Current};
    if (prefix.starts_with("NIM-")) {
        if (const auto year = YearOf(prefix.substr(4))) candidates[1] = NamedMonth{month, *year, Naming::Current};
        if (const auto year = YearOf(prefix.substr(3))) candidates[2] = NamedMonth{month, *year, Naming::Earlier};
    } else if (prefix.starts_with("NIM ")) {
        if (const auto year = YearOf(prefix.substr(4))) candidates[2] = NamedMonth{month, *year, Naming::Earlier};
    }
    for (const std::optional<NamedMonth>& named : candidates)
        if (named && StoredName(LongName(named->month, named->year, named->naming)) == upper) return named;
    return std::nullopt;
}

}  // namespace nimbrel::weatherlog
