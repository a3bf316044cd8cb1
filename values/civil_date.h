#pragma once
// Calendar dates of the proleptic Gregorian calendar, as the command line writes them (ISO 8601: 2026-03-29).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nimbrel::values {

struct CivilDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..DaysInMonth
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// "YYYY-MM-DD" naming a day that exists, years 0001 to 9999; nothing for any other text.
std::optional<CivilDate> ParseDate(std::string_view text);
// "YYYY-MM", as the first day of that month; nothing for any other text.
std::optional<CivilDate> ParseMonth(std::string_view text);

int DaysInMonth(int year, int month);
// The day after `date`, and the day before it.
CivilDate NextDay(CivilDate date);
CivilDate PreviousDay(CivilDate date);
// Days from 1970-01-01 to `date` (negative before it).
int64_t DaysFromCivil(CivilDate date);
// "YYYY-MM-DD".
std::string IsoDate(CivilDate date);
// "YYYY-MM", the month of `date`.
std::string IsoMonth(CivilDate date);

}  // namespace nimbrel::values
