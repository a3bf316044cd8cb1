#include "nimbrel-data/calc/reference_formulas.h"

#include <cmath>

namespace nimbrel::companion::calc {

namespace {
constexpr double kMagnusHpa = 6.112, kMagnusB = 17.62, kMagnusC = 243.12;
}  // namespace

std::optional<double> WindChillIndex(double tempF, double mph) {
    if (tempF > 50 || mph <= 3) return std::nullopt;
    const double v = std::pow(mph, 0.16);
    return 35.74 + 0.6215 * tempF - 35.75 * v + 0.4275 * tempF * v;
}

double SaturationVapourPressure(double celsius) {
    return kMagnusHpa * std::exp(kMagnusB * celsius / (kMagnusC + celsius));
}

double DewPointFromVapourPressure(double hPa) {
    const double g = std::log(hPa / kMagnusHpa);
    return kMagnusC * g / (kMagnusB - g);
}

double PsychrometricVapourPressure(double dryC, double wetC, double hPa) {
    const double coefficient = 6.53e-4 * (1 + 0.000944 * wetC);
    return SaturationVapourPressure(wetC) - coefficient * hPa * (dryC - wetC);
}

double HeatIndex(double tempF, double humidityPercent) {
    const double t = tempF, rh = humidityPercent;
    // The simple formula, 0.5 (T + 61 + 1.2 (T - 68) + 0.094 RH), is worked out first and its result averaged with
    // the temperature: below 80 F that average keeps the simple formula (79 F at 91 % gives 80.9, not 83.1).
    const double simple = 0.5 * (t + 61.0 + (t - 68.0) * 1.2 + rh * 0.094);
    if ((simple + t) / 2 < 80) return simple;
    double index = -42.379 + 2.04901523 * t + 10.14333127 * rh - 0.22475541 * t * rh - 0.00683783 * t * t -
                   0.05481717 * rh * rh + 0.00122874 * t * t * rh + 0.00085282 * t * rh * rh -
                   0.00000199 * t * t * rh * rh;
    if (rh < 13 && t >= 80 && t <= 112) index -= (13 - rh) / 4 * std::sqrt((17 - std::abs(t - 95)) / 17);
    if (rh > 85 && t >= 80 && t <= 87) index += (rh - 85) / 10 * ((87 - t) / 5);
    return index;
}

double CloudBaseFromSpread(double spreadF) { return spreadF / 4.4 * 1000; }

double WetBulbStull(double celsius, double humidityPercent) {
    const double t = celsius, rh = humidityPercent;
    return t * std::atan(0.151977 * std::sqrt(rh + 8.313659)) + std::atan(t + rh) - std::atan(rh - 1.676331) +
           0.00391838 * std::pow(rh, 1.5) * std::atan(0.023101 * rh) - 4.686035;
}

}  // namespace nimbrel::companion::calc
