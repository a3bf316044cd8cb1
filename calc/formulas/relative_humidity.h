#pragma once
// Relative humidity and the Temperature Humidity Index from the two readings of a sling psychrometer.
#include <cstdint>

namespace nimbrel::calc {

// Relative humidity in percent, 1 to 100, for air temperature `airF` and wet-bulb temperature `wetF` in whole
// degrees F (33 <= wetF <= airF <= 120): the coefficients for the air temperature, interpolated between the 5-degree
// entries, applied to the depression airF - wetF. Equal readings give 100.
int16_t HumidityPercent(int airF, int wetF);

// The Temperature Humidity Index: (airF + wetF) x 0.4 + 15, rounded.
int16_t TemperatureHumidityIndex(int airF, int wetF);

}  // namespace nimbrel::calc
