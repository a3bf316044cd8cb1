#pragma once
// The barometer in the other unit: the report converts the reading typed into the unit not typed.
#include <cstdint>

#include "forecast/observation.h"
#include "values/unit_system.h"

namespace nimbrel::forecast {

// kMillibarsPerInch (pressure_units.h) times the inches; the product is rounded halves to even.
// For the typed range of 27 to 34 inches.
int16_t MillibarsFromInches(double inches);
// kInchesPerThousandMillibars for each 1000 millibars; computed in double precision.
double InchesFromMillibars(int16_t millibars);

// Fills in the unit not typed: millibars from the inches typed under American, inches from the millibars otherwise.
void ConvertBarometer(Observation& obs, values::UnitSystem units);

}  // namespace nimbrel::forecast
