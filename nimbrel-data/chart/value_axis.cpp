#include "nimbrel-data/chart/value_axis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nimbrel::chart {
namespace {

constexpr int kMostTicks = 100;

double NiceStep(double range, int wantedSteps) {
    double raw = range / std::max(1, wantedSteps);
    double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double normal = raw / magnitude;
    double nice = normal <= 1 ? 1 : normal <= 2 ? 2 : normal <= 5 ? 5 : 10;
    return nice * magnitude;
}

}  // namespace

ValueAxis MakeValueAxis(std::span<const double> values, int wantedSteps, bool fromZero) {
    double low = INFINITY;
    double high = -INFINITY;
    for (double v : values) {
        if (!std::isfinite(v)) continue;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    if (low > high) {  // no values at all
        low = 0;
        high = 1;
    }
    if (fromZero) {
        low = std::min(low, 0.0);
        high = std::max(high, 0.0);
    }
    if (low == high) {
        double widen = std::max(1.0, std::abs(low) / 100);
        low = fromZero && low == 0 ? 0 : low - widen;
        high += widen;
    }
    ValueAxis axis;
    axis.step = NiceStep(high - low, wantedSteps);
    axis.low = std::floor(low / axis.step + 1e-9) * axis.step;
    axis.high = std::ceil(high / axis.step - 1e-9) * axis.step;
    double count = std::round((axis.high - axis.low) / axis.step);
    if (std::isfinite(axis.high - axis.low) && count >= 1 && count <= kMostTicks) {
        for (int i = 0; i < count; ++i) axis.ticks.push_back(axis.low + i * axis.step);
        axis.ticks.push_back(axis.high);
    } else {
        // A range too wide for a double to step through (values near the largest double): its two ends.
        axis.low = low;
        axis.high = high;
        axis.step = high - low;
        axis.ticks = {low, high};
    }
    if (std::isfinite(axis.step))
        axis.decimals = std::clamp(static_cast<int>(-std::floor(std::log10(axis.step) + 1e-9)), 0, 6);
    return axis;
}

double ValueAxis::Fraction(double value) const {
    double f = (value / 2 - low / 2) / (high / 2 - low / 2);  // halved first, so that no range overflows
    return f >= 0 ? std::min(f, 1.0) : 0.0;
}

std::string TickLabel(const ValueAxis& axis, double value) {
    if (std::isfinite(axis.step) && std::abs(value) < axis.step / 2) value = 0;  // no "-0"
    char text[32];
    if (std::abs(value) >= 1e7) std::snprintf(text, sizeof text, "%.2g", value);
    else std::snprintf(text, sizeof text, "%.*f", axis.decimals, value);
    return text;
}

}  // namespace nimbrel::chart
