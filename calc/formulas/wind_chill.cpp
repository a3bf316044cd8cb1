#include "calc/formulas/wind_chill.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "console/number_format.h"
#include "values/conversions.h"

namespace nimbrel::calc {

Checked<int16_t> WindChillFactor(int tempF, int mph) {
    const float metresPerSecond = 0.447f * static_cast<float>(std::max(mph, 3));
    const float f = 10.0f * std::sqrt(metresPerSecond) - metresPerSecond + 10.45f;
    // 91.4 F is the 33 C of the skin: the power is in Celsius degrees below it.
    const std::optional<int16_t> coolingPower =
        console::WholeNumber(f * (91.4f - static_cast<float>(tempF)) * values::kCelsiusPerFahrenheitDegree);
    if (!coolingPower) return Overflow{};
    const std::optional<int16_t> factor = console::WholeNumber(static_cast<float>(*coolingPower - 1112) / -12.2f);
    if (!factor) return Overflow{};
    return *factor;
}

}  // namespace nimbrel::calc
