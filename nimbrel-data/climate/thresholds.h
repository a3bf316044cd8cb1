#pragma once
// The fixed figures of the log's climate answers in each unit system (American: F, inches, inches of mercury;
// Metric: C, millimetres, millibars), and the comparisons that every threshold makes: at the precision readings
// are entered in, whole degrees and hundredths of an inch or tenths of a millimetre, so that a stored 0.01 in (a
// float a hair below 0.01) counts as 0.01.
#include <array>

#include "values/unit_system.h"

namespace nimbrel::companion::climate {

using UnitSystem = values::UnitSystem;

struct Thresholds {
    double hotHigh;                       // highs at or above: 90 F, 30 C
    double freezing;                      // highs and lows at or below: 32 F, 0 C; the season's frost
    double coldLow;                       // lows at or below: 0 F, -20 C
    std::array<double, 3> precipitation;  // days with at least: 0.01, 0.10, 1.00 in; 0.3, 3, 30 mm
    double degreeDayBase;                 // heating and cooling degree days: 65 F, 18.3 C
    double growingBase;                   // growing degree days: 50 F, 10 C
    double growingCap;                    // the high capped at 86 F, 30 C
    double amountStep;                    // the precision amounts are entered in: 0.01 in, 0.1 mm
};
// Those of American or Metric (any other value: American).
const Thresholds& ThresholdsOf(UnitSystem units);

// `temperature` rounded to whole degrees, then compared.
bool WholeAtLeast(double temperature, double threshold);
bool WholeAtMost(double temperature, double threshold);
// `amount` rounded to the step of `units`, then compared with `threshold` in the same steps.
bool AmountAtLeast(double amount, double threshold, UnitSystem units);
// A day with precipitation (the smallest threshold: 0.01 in, 0.3 mm), and one without any (nothing, or less than
// half a step, or a negative amount).
bool WetDay(double amount, UnitSystem units);
bool DryDay(double amount, UnitSystem units);

}  // namespace nimbrel::companion::climate
