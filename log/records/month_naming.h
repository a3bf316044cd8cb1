#pragma once
// The names of the month files. A month and its year exist only in the file's name, which takes one of two
// conventions; the names are given both ways, from month and year to the stored name and back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nimbrel::weatherlog {

struct MonthNames {
    std::string_view abbreviation;  // "JAN": part of the file name
    std::string_view fullName;      // "January": screens and printouts
};
// Months 1 to 12; any other number gives empty names.
MonthNames MonthNameTable(int month);

// The file-name convention: that of this release, or that of data files made by an earlier one.
enum class Naming { Current, Earlier };

// "nim-1992JAN" (current), "nim 1992JAN" (earlier), "NOYEAR  JAN" (year 0, either convention).
std::string LongName(int month, int16_t year, Naming naming);
// The long name as the 8.3 file system stores it: upper case, eight characters of name (blanks at their end are
// padding), then a period and up to three more characters when any follow: "nim-92JAN" -> "NIM-92JA.N".
std::string StoredName(std::string_view longName);

// The years a month can be kept for: those whose twelve months get twelve distinct stored names under either
// naming. Past them the name runs into the extension, and year 12345 would keep June and July both in
// NIM-1234.5JU.
inline constexpr int kFirstYear = -999;
inline constexpr int kLastYear = 9999;

// A month file as its stored name tells it.
struct NamedMonth {
    int month = 0;  // 1 to 12
    int16_t year = 0;
    Naming naming = Naming::Current;
    bool operator==(const NamedMonth&) const = default;
};

// The month, year and naming whose stored name is `storedName` (in any letter case), when there is one within
// kFirstYear..kLastYear. Year 0 and a few others read alike under both namings ("NIM-5JAN" is the current naming's
// year 5 and the earlier naming's year -5): the current naming is given then.
std::optional<NamedMonth> MonthOfStoredName(std::string_view storedName);

}  // namespace nimbrel::weatherlog
