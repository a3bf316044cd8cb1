#pragma once
// The log's days in the units of a chart. The log stores each day in the unit system it was entered in (millibars,
// degrees Celsius and millimetres, or inches of mercury, degrees Fahrenheit and inches, told apart by the
// barometer), so a month may mix the two; a chart draws every day in one.
#include <vector>

#include "log/records/day_record.h"
#include "nimbrel-data/chart/chart.h"
#include "nimbrel-data/logbook/month_files.h"
#include "values/unit_system.h"

namespace nimbrel::companion {

// The units most days of `months` were entered in (UnitTally, day_units.h).
values::UnitSystem MostUsedUnits(const std::vector<LogMonth>& months);

// Record `day` (its number in the file) in `units`, converted with the program's own factors
// (log/records/day_readings.h), its precipitation snow where the day entry's snow answer was yes ('Y'). Values are
// not rounded.
chart::ChartDay ChartDayOf(const weatherlog::DayRecord& record, int day, values::UnitSystem units);

}  // namespace nimbrel::companion
