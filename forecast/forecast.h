#pragma once
// The G key: observation dialogue, forecast rules and report.
#include "kit/routines.h"
#include "location/location_record.h"
#include "values/unit_system.h"

namespace nimbrel::forecast {

// Reads the location (the setup dialogue may run), sets `units` at the unit question and leaves it set.
kit::MenuEntry GetForecast(console::Console& con, location::Location& location, values::UnitSystem& units);

}  // namespace nimbrel::forecast
