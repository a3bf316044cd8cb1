#pragma once
// The G key: observation dialogue, forecast rules and report.
#include "location/location_record.h"
#include "shell/routines.h"
#include "shell/unit_system.h"

namespace nimbrel::forecast {

// Reads the location (the setup dialogue may run), sets `units` at the unit question and leaves it set.
shell::MenuEntry GetForecast(shell::Console& con, location::Location& location, shell::UnitSystem& units);

}  // namespace nimbrel::forecast
