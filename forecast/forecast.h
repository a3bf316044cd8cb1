#pragma once
// The G key: observation dialogue, forecast rules and report.
#include "kit/dialogue.h"
#include "kit/routines.h"
#include "location/records/location_record.h"

namespace nimbrel::forecast {

// Reads the location (the setup dialogue may run), sets the run's `units` at the unit question and leaves it set.
kit::MenuEntry GetForecast(console::Console& con, location::Location& location, kit::UnitAnswer& units);

}  // namespace nimbrel::forecast
