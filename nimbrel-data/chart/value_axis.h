#pragma once
// The value axis of a panel: a range over the values to draw, widened to whole steps of 1, 2 or 5 times a power
// of ten, with its ticks and their labels. Copes with no values, one value, constant and huge values.
#include <span>
#include <string>
#include <vector>

namespace nimbrel::chart {

struct ValueAxis {
    double low = 0;  // low < high always
    double high = 1;
    double step = 1;
    std::vector<double> ticks;  // low, low + step, ... high
    int decimals = 0;           // for the tick labels

    // Where `value` falls: 0 at `low`, 1 at `high`, a value outside taken as the nearer end (NaN as `low`).
    double Fraction(double value) const;
};

// The axis for the finite ones among `values` (NaN and infinities are left out), with about `wantedSteps` steps
// (at least 1). `fromZero` keeps zero inside the range (the bottom of a column). Without values the range is 0 to 1;
// a constant value is widened by 1, or by 1 % of a value beyond 100.
ValueAxis MakeValueAxis(std::span<const double> values, int wantedSteps, bool fromZero);

// "30.25" with the axis' decimals; values of ten million and more as "3.4e+38".
std::string TickLabel(const ValueAxis& axis, double value);

}  // namespace nimbrel::chart
