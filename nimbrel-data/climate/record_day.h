#pragma once
// A record of a month file as a Day (day_row.h) in the unit system asked for.
#include "log/records/day_record.h"
#include "nimbrel-data/climate/day_row.h"

namespace nimbrel::companion::climate {

// Record `number` of its file (its day of the month) in `units`. The readings of a day entered in the other system
// are converted as export --units converts them (day_units.h), each stored float taken as the decimal it was
// entered as; the relative humidity is the program's calculator's, from the two bulbs in whole degrees F, when it
// takes them (air 33 to 120 F, the wet bulb above freezing and not above the air); the snow field counts when it
// is "Y". The record is one without faults (log/day_checks.h).
Day DayOfRecord(const weatherlog::DayRecord& record, int number, UnitSystem units);

}  // namespace nimbrel::companion::climate
