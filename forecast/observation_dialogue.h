#pragma once
// The first stage of a forecast: the location, the unit system and the readings, each refused and asked again
// until it lies in its range.
#include <optional>

#include "console/console.h"
#include "forecast/rules/observation.h"
#include "kit/dialogue.h"
#include "location/records/location_record.h"

namespace nimbrel::forecast {

// Clears the WorkArea, reads the location (which may run the setup dialogue), then asks for the unit system (the
// run's `units`: no answer, and shown blank, while asked; then the answer), the barometer in that unit, its
// tendency, the temperature, the humidity, the wind direction and the sky. Empty when Escape is pressed at the unit
// or tendency question (`units` is then Escape when it came at the unit question). The barometer's other unit is
// left to the report. A failure while reading the location goes to the trap in force.
std::optional<Observation> ObservationDialogue(console::Console& con, location::Location& location,
                                               kit::UnitAnswer& units);

}  // namespace nimbrel::forecast
