#pragma once
// The log's days in the units of a chart. The log stores each day in the unit system it was entered in (millibars,
// degrees Celsius and millimetres, or inches of mercury, degrees Fahrenheit and inches, told apart by the
// barometer), so a month may mix the two; a chart draws every day in one.
#include <vector>

#include "log/month_file.h"
#include "nimbrel-data/chart/chart.h"
#include "nimbrel-data/month_files.h"

namespace nimbrel::companion {

// The units `day` was entered in, as the program infers them from its barometer.
chart::Units UnitsOf(const weatherlog::DayRecord& day);

// The units most days of `months` were entered in; on a tie those of the first day, and American without days.
chart::Units MostUsedUnits(const std::vector<LogMonth>& months);

// Record `day` (its number in the file) in `units`, converted with the program's own factors: 33.863864 millibars
// per inch of mercury and 29.53 inches of mercury per 1000 millibars (both in single precision, as the forecast
// holds them), 25.4 millimetres per inch, F = C x 9 / 5 + 32. Values are not rounded.
chart::ChartDay ChartDayOf(const weatherlog::DayRecord& record, int day, chart::Units units);

}  // namespace nimbrel::companion
