#include "calc/formulas/relative_humidity.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "console/number_format.h"

namespace nimbrel::calc {

namespace {

enum class CoefficientRow { Quadratic, Linear, Constant };

// The coefficients of the humidity's quadratic in the wet-bulb depression: quadratic, linear and constant, entry i
// for the air temperature 5 x i degrees F (0, 5, ... 120).
constexpr double kCoefficients[3][25] = {
    {1,       0.5,     0.1667, 0.125,  0.133,  0.0952, 0.1429, 0.05833, 0.04545, 0.04396, 0.05238, 0.0433, 0.0427,
     0.04094, 0.04444, 0.0358, 0.0341, 0.0358, 0.033,  0.0327, 0.0256,  0.0277,  0.0261,  0.0253,  0.0237},
    {37,    28.5,  22.5,  18.5,  15.53, 13.14, 11.714, 9.6,  8.318, 7.352, 6.757, 6.058, 5.581,
     5.228, 4.933, 4.557, 4.261, 4.144, 3.885, 3.737,  3.41, 3.443, 3.274, 3.19,  3.021},
    {3,    1,     0.333, 0.375, 0.4,  0.05,  0.57, 0.54,  0.27, 0.31, -0.3, 0.01, -0.46,
     0.19, -0.11, 0.52,  0.23,  0.11, -0.15, -0.3, -0.62, 0.42, 0.25, 0.16, 0},
};

// Entry airF / 5 of the row, or the straight line between it and the next entry when airF lies between two.
float CoefficientFor(CoefficientRow row, int airF) {
    if (airF < 0 || airF > 120) throw std::out_of_range("no coefficients for the air temperature");
    const double* entries = kCoefficients[static_cast<int>(row)];
    const int i = airF / 5;
    const auto low = static_cast<float>(entries[i]);
    if (airF % 5 == 0) return low;
    const auto high = static_cast<float>(entries[i + 1]);
    return low + (high - low) * static_cast<float>(airF - 5 * i) / 5.0f;
}

}  // namespace

int16_t HumidityPercent(int airF, int wetF) {
    // No depression is saturated air, whatever the table's constant at that temperature gives (99 at 99 and
    // 100 degrees F).
    if (airF == wetF) return 100;
    const auto depression = static_cast<float>(airF - wetF);
    const float quadratic = CoefficientFor(CoefficientRow::Quadratic, airF);
    const float linear = CoefficientFor(CoefficientRow::Linear, airF);
    const float constant = CoefficientFor(CoefficientRow::Constant, airF);
    const float h = quadratic * depression * depression - linear * depression + constant + 100.0f;
    return static_cast<int16_t>(std::clamp(std::floor(h + 0.5f), 1.0f, 100.0f));
}

int16_t TemperatureHumidityIndex(int airF, int wetF) {
    return static_cast<int16_t>(console::RoundHalfEven(static_cast<float>(airF + wetF) * 0.4f + 15.0f));
}

}  // namespace nimbrel::calc
