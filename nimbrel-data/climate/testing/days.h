#pragma once
#include <gtest/gtest.h>

// Test helper: days of the climate answers from their readings, and a month of days all alike.
#include <optional>
#include <ostream>
#include <vector>

#include "nimbrel-data/climate/day_row.h"
#include "nimbrel-data/climate/extreme.h"
#include "values/civil_date.h"

// Dates and extremes as a failed expectation shows them.
namespace nimbrel::values {
inline void PrintTo(const CivilDate& date, std::ostream* out) { *out << IsoDate(date); }
}  // namespace nimbrel::values

namespace nimbrel::companion::climate {
template <typename When>
void PrintTo(const Extreme<When>& extreme, std::ostream* out) {
    *out << extreme.value << " on";
    for (const When& when : extreme.when) *out << ' ' << ::testing::PrintToString(when);
}
}  // namespace nimbrel::companion::climate

namespace nimbrel::companion::climate::testing {

inline Day MakeDay(int number, double high, double low, double precipitation = 0, bool snow = false,
                   double barometer = 30, std::optional<int> humidity = std::nullopt, int cloud = 0) {
    Day d;
    d.day = number;
    d.high = high, d.low = low;
    d.precipitation = precipitation;
    d.snow = snow;
    d.barometer = barometer;
    d.dryBulb = high, d.wetBulb = low;
    d.relativeHumidity = humidity;
    d.cloudCover = cloud;
    return d;
}

// Days 1 to `count`, each with these readings.
inline std::vector<Day> AlikeDays(int count, double high, double low, double precipitation = 0) {
    std::vector<Day> days;
    for (int n = 1; n <= count; ++n) days.push_back(MakeDay(n, high, low, precipitation));
    return days;
}

}  // namespace nimbrel::companion::climate::testing
