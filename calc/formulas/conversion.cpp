#include "calc/formulas/conversion.h"

#include <cmath>
#include <optional>

#include "console/number_format.h"
#include "values/conversions.h"

namespace nimbrel::calc {

// A whole reading's exact result lies at least a ninth of a degree from any whole number unless it is one, far more
// than the rounding of a double, so the floors are exact.
Checked<int16_t> FahrenheitFromCelsius(int celsius) {
    const std::optional<int16_t> fahrenheit = console::WholeNumber(std::floor(values::FahrenheitFromCelsius(celsius)));
    if (!fahrenheit) return Overflow{};
    return *fahrenheit;
}

int16_t CelsiusFromFahrenheit(int fahrenheit) {
    return static_cast<int16_t>(std::floor(values::CelsiusFromFahrenheit(fahrenheit)));
}

}  // namespace nimbrel::calc
