#pragma once
// The barometer in the other unit: the report converts the reading typed into the unit not typed.
#include <cstdint>

#include "forecast/rules/observation.h"
#include "values/unit_system.h"

namespace nimbrel::forecast {

// The whole millibars the report gives for the inches typed (values::MillibarsFromInches, rounded halves to even).
// For the typed range of 27 to 34 inches.
int16_t MillibarsFromInches(double inches);

// Fills in the unit not typed: millibars from the inches typed under American, inches from the millibars
// (values::InchesFromMillibars) otherwise.
void ConvertBarometer(Observation& obs, values::UnitSystem units);

}  // namespace nimbrel::forecast
