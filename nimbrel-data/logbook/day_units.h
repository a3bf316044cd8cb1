#pragma once
// The log's two unit systems by name, and the conversion of a day's readings between them (American: inHg, F,
// inches; Metric: millibars, C, millimetres), with the program's own factors: millibars and inches of mercury as its
// forecast report converts them, 25.4 millimetres to the inch, and the exact relation of the two temperature scales.
// A day's own system is the one weatherlog::UnitSystemOf infers from its barometer.
#include <optional>
#include <string_view>

#include "log/day_record.h"
#include "values/unit_system.h"

namespace nimbrel::companion {

// "american", "metric"; and back (nothing for another word).
std::string_view UnitName(values::UnitSystem units);
std::optional<values::UnitSystem> UnitNamed(std::string_view name);

inline constexpr double kMillimetresPerInch = 25.4;

// The readings of a day that have a unit.
struct Readings {
    double high = 0, low = 0;
    double barometer = 0;
    double dryBulb = 0, wetBulb = 0;
    double precipitation = 0;
};
Readings ReadingsOf(const weatherlog::DayRecord& day);
// A stored reading as the decimal it was entered as: the shortest text that reads back as the same float (30.12
// for the float nearest 30.12, 0.01 for one a hair below it), as a double.
double AsEntered(float stored);
// `r`, taken in `from`, in `to`: (F - 32) x 5 / 9, inches x 33.863864 and x 25.4; C x 9 / 5 + 32, millibars x
// 29.53 / 1000 and / 25.4. Computed in double precision.
Readings Converted(const Readings& r, values::UnitSystem from, values::UnitSystem to);
// `r`, in `units`, rounded to the nearest step the units are read in: 0.1 degree; 0.01 inch or 0.1 millimetre;
// 0.01 inch of mercury or 0.1 millibar (never -0).
Readings RoundedAsRead(const Readings& r, values::UnitSystem units);

// The unit system most of a series of days were entered in, which is what chart and the climate answers show them
// in when not told: on a tie that of the first day; American without days.
class UnitTally {
public:
    void Add(const weatherlog::DayRecord& day);
    values::UnitSystem MostUsed() const;

private:
    int american_ = 0, metric_ = 0;
    std::optional<values::UnitSystem> first_;
};

}  // namespace nimbrel::companion
