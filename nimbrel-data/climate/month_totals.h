#pragma once
// A month of the log summed up: its means, degree days, precipitation, extremes and the counts of days past each
// threshold (thresholds.h), over the days it holds. A month with days missing has its means of the days present.
//
//     MonthTotals totals = SummariseMonth(1992, 1, days, UnitSystem::American, DefaultBases(UnitSystem::American));
//     if (QualifiesForTemperature(totals)) ...
#include <array>
#include <optional>
#include <span>

#include "nimbrel-data/climate/day_row.h"
#include "nimbrel-data/climate/extreme.h"

namespace nimbrel::companion::climate {

using DayExtreme = Extreme<int>;  // its days of the month

struct MonthTotals {
    int year = 0;
    int month = 1;
    int daysInMonth = 31;  // its calendar length
    int daysRecorded = 0;
    std::optional<double> meanHigh, meanLow, mean;  // of the days recorded; nothing without days
    double hdd = 0, cdd = 0;                        // sums
    double precipitation = 0;                       // the total
    std::optional<DayExtreme> highestHigh, lowestLow;
    std::optional<DayExtreme> wettestDay;           // the greatest amount, when a day has some (more than nothing)
    int daysHighAtLeastHot = 0;                     // high >= 90 F / 30 C
    int daysHighAtMostFreezing = 0;                 // high <= 32 F / 0 C
    int daysLowAtMostFreezing = 0;                  // low <= 32 F / 0 C
    int daysLowAtMostCold = 0;                      // low <= 0 F / -20 C
    std::array<int, 3> daysPrecipitationAtLeast{};  // >= 0.01, 0.10, 1.00 in / 0.3, 3, 30 mm
    int snowDays = 0;
    std::optional<double> meanBarometer, meanRelativeHumidity, meanCloudCover;  // RH: of the days that have it
    std::optional<double> meanDryBulb, meanWetBulb;
};

// The totals of `days`: the month's days in day order, each at most once, numbered 1 to the month's length.
MonthTotals SummariseMonth(int year, int month, std::span<const Day> days, UnitSystem units, DegreeDayBases bases);

// A month with at most this many days missing has a mean for the normals (days are added in order, so the missing
// ones are its last: WMO gives no mean to a month with 5 or more days missing in a row, or more than 10 in all).
inline constexpr int kMostDaysMissing = 4;
int DaysMissing(const MonthTotals& month);
bool QualifiesForTemperature(const MonthTotals& month);    // at most kMostDaysMissing missing
bool QualifiesForPrecipitation(const MonthTotals& month);  // complete

}  // namespace nimbrel::companion::climate
