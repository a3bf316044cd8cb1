#pragma once
// The log's days in the units of a chart. The log stores each day in the unit system it was entered in (millibars,
// degrees Celsius and millimetres, or inches of mercury, degrees Fahrenheit and inches, told apart by the
// barometer), so a month may mix the two; a chart draws every day in one.
#include <vector>

#include "log/month_file.h"
#include "nimbrel-data/chart/chart.h"
#include "nimbrel-data/logbook/month_files.h"

namespace nimbrel::companion {

// The chart's units of a unit system.
chart::Units ChartUnits(values::UnitSystem system);

// The units most days of `months` were entered in (UnitTally, day_units.h).
chart::Units MostUsedUnits(const std::vector<LogMonth>& months);

// Record `day` (its number in the file) in `units`, converted with the program's own factors (day_units.h), its
// precipitation snow where the day entry's snow answer was yes ('Y'). Values are not rounded.
chart::ChartDay ChartDayOf(const weatherlog::DayRecord& record, int day, chart::Units units);

}  // namespace nimbrel::companion
