#pragma once
// A day of the log as the climate answers take it: its readings in one unit system (thresholds.h), and what a
// summary works out from them, its mean and its heating and cooling degree days.
#include <optional>

#include "nimbrel-data/climate/thresholds.h"

namespace nimbrel::companion::climate {

// Readings are finite numbers: a day whose record holds a fault is left out before it becomes a Day.
struct Day {
    int day = 1;                          // of the month, 1 to its calendar length
    double high = 0, low = 0;             // degrees
    double precipitation = 0;             // inches or millimetres, as stored: negative amounts too
    bool snow = false;                    // the record's snow field is "Y"
    double barometer = 0;                 // inches of mercury or millibars
    double dryBulb = 0, wetBulb = 0;      // degrees
    std::optional<int> relativeHumidity;  // percent, where the program's calculator takes the two bulbs
    int cloudCover = 0;                   // percent
};

// (high + low) / 2.
double MeanOf(const Day& day);

struct DegreeDayBases {
    double heating;
    double cooling;
};
// 65 F, 18.3 C for both.
DegreeDayBases DefaultBases(UnitSystem units);

// max(0, base - mean) and max(0, mean - base), unrounded.
double HeatingDegreeDays(double mean, double base);
double CoolingDegreeDays(double mean, double base);

}  // namespace nimbrel::companion::climate
