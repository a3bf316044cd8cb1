#pragma once
// A year of the log summed up from its months' totals (month_totals.h): the year's row of the yearly summary.
#include <array>
#include <optional>
#include <span>

#include "nimbrel-data/climate/month_totals.h"
#include "values/civil_date.h"

namespace nimbrel::companion::climate {

using values::CivilDate;

using DatedExtreme = Extreme<CivilDate>;

struct YearTotals {
    int year = 0;
    int monthsRecorded = 0;  // months with a day
    int daysRecorded = 0;
    int daysInYear = 365;
    // The means of the means of the months recorded, as the yearly summary has them.
    std::optional<double> meanHigh, meanLow, mean;
    double hdd = 0, cdd = 0, precipitation = 0;  // sums
    std::optional<DatedExtreme> highestHigh, lowestLow, wettestDay;
    int daysHighAtLeastHot = 0, daysHighAtMostFreezing = 0, daysLowAtMostFreezing = 0, daysLowAtMostCold = 0;
    std::array<int, 3> daysPrecipitationAtLeast{};
    int snowDays = 0;
    // Each of the twelve months has a file and qualifies (month_totals.h): the year has a mean, or a precipitation
    // total, for the normals.
    bool qualifiesForTemperature = false;
    bool qualifiesForPrecipitation = false;
};

// The year of `months`: the totals of that year's months that have a file, in month order, each at most once.
YearTotals SummariseYear(int year, std::span<const MonthTotals> months);

}  // namespace nimbrel::companion::climate
