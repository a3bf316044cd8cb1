#pragma once
// The barometer in the other unit: the report converts the reading typed into the unit not typed.
#include <cstdint>

#include "forecast/observation.h"

namespace nimbrel::forecast {

// 33.863864 millibars per inch of mercury, held in single precision; the product is rounded halves to even.
// For the typed range of 27 to 34 inches.
int16_t MillibarsFromInches(double inches);
// 29.53 inches of mercury per 1000 millibars, held in single precision; computed in double precision.
double InchesFromMillibars(int16_t millibars);

// Fills in the unit not typed: millibars from the inches typed under American, inches from the millibars otherwise.
void ConvertBarometer(Observation& obs, bool american);

}  // namespace nimbrel::forecast
