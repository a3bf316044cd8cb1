#include "values/civil_date.h"

#include <cstdio>

namespace nimbrel::values {

namespace {

// The number written by `digits` decimal digits at the start of `text`, or -1.
int Digits(std::string_view text, size_t digits) {
    if (text.size() < digits) return -1;
    int value = 0;
    for (size_t i = 0; i < digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::optional<CivilDate> YearAndMonth(std::string_view text) {
    if (text.size() < 7 || text[4] != '-') return std::nullopt;
    const int year = Digits(text, 4);
    const int month = Digits(text.substr(5), 2);
    if (year < 1 || month < 1 || month > 12) return std::nullopt;
    return CivilDate{year, month, 1};
}

}  // namespace

std::optional<CivilDate> ParseDate(std::string_view text) {
    if (text.size() != 10 || text[7] != '-') return std::nullopt;
    std::optional<CivilDate> date = YearAndMonth(text);
    if (!date) return std::nullopt;
    date->day = Digits(text.substr(8), 2);
    if (date->day < 1 || date->day > DaysInMonth(date->year, date->month)) return std::nullopt;
    return date;
}

std::optional<CivilDate> ParseMonth(std::string_view text) {
    if (text.size() != 7) return std::nullopt;
    return YearAndMonth(text);
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

CivilDate NextDay(CivilDate date) {
    if (++date.day <= DaysInMonth(date.year, date.month)) return date;
    date.day = 1;
    if (++date.month <= 12) return date;
    return {date.year + 1, 1, 1};
}

CivilDate PreviousDay(CivilDate date) {
    if (--date.day >= 1) return date;
    if (--date.month < 1) return {date.year - 1, 12, 31};
    date.day = DaysInMonth(date.year, date.month);
    return date;
}

int64_t DaysFromCivil(CivilDate date) {
    // Counted in eras of 400 years from 0000-03-01, so that the leap day ends each year.
    const int64_t year = date.month <= 2 ? date.year - 1 : date.year;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

std::string IsoDate(CivilDate date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string IsoMonth(CivilDate date) { return IsoDate(date).substr(0, 7); }

}  // namespace nimbrel::values
