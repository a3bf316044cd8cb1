#include "nimbrel-data/climate/day_row.h"

#include <algorithm>

namespace nimbrel::companion::climate {

double MeanOf(const Day& day) { return (day.high + day.low) / 2; }

DegreeDayBases DefaultBases(UnitSystem units) {
    const double base = ThresholdsOf(units).degreeDayBase;
    return {base, base};
}

double HeatingDegreeDays(double mean, double base) { return std::max(0.0, base - mean); }
double CoolingDegreeDays(double mean, double base) { return std::max(0.0, mean - base); }

}  // namespace nimbrel::companion::climate
