#include "nimbrel-data/climate/thresholds.h"

#include <cmath>

namespace nimbrel::companion::climate {

namespace {

constexpr Thresholds kAmerican{90, 32, 0, {0.01, 0.10, 1.00}, 65, 50, 86, 0.01};
constexpr Thresholds kMetric{30, 0, -20, {0.3, 3, 30}, 18.3, 10, 30, 0.1};

double Steps(double amount, UnitSystem units) { return std::round(amount / ThresholdsOf(units).amountStep); }

}  // namespace

const Thresholds& ThresholdsOf(UnitSystem units) { return units == UnitSystem::Metric ? kMetric : kAmerican; }

bool WholeAtLeast(double temperature, double threshold) { return std::round(temperature) >= threshold; }
bool WholeAtMost(double temperature, double threshold) { return std::round(temperature) <= threshold; }

bool AmountAtLeast(double amount, double threshold, UnitSystem units) {
    return Steps(amount, units) >= Steps(threshold, units);
}

bool WetDay(double amount, UnitSystem units) {
    return AmountAtLeast(amount, ThresholdsOf(units).precipitation[0], units);
}
bool DryDay(double amount, UnitSystem units) { return !(Steps(amount, units) > 0); }

}  // namespace nimbrel::companion::climate
