#pragma once
// Conversions between whole degrees Celsius and Fahrenheit, rounded down, in exact arithmetic.
#include <cstdint>

#include "console/failure.h"

namespace nimbrel::calc {

// The greatest whole number not above 9 x celsius / 5 + 32. A result outside -32768..32767 (celsius above 18186
// or below -18222) raises code 6 on `sink` and yields 0 should the trap go on.
int16_t FahrenheitFromCelsius(console::FailureSink& sink, int celsius);

// The greatest whole number not above (fahrenheit - 32) x 5 / 9; every 16-bit reading gives a 16-bit result.
int16_t CelsiusFromFahrenheit(int fahrenheit);

}  // namespace nimbrel::calc
