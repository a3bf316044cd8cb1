#pragma once
// Conversions between whole degrees Celsius and Fahrenheit, rounded down.
#include <cstdint>

#include "calc/formulas/checked.h"

namespace nimbrel::calc {

// The greatest whole number not above 9 x celsius / 5 + 32; one outside -32768..32767 (celsius above
// 18186 or below -18222) is an overflow.
Checked<int16_t> FahrenheitFromCelsius(int celsius);

// The greatest whole number not above (fahrenheit - 32) x 5 / 9; every 16-bit reading gives a 16-bit result.
int16_t CelsiusFromFahrenheit(int fahrenheit);

}  // namespace nimbrel::calc
