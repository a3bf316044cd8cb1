#pragma once
// The readings of a day that have a unit, and their conversion between the two unit systems with the program's own
// factors (values/conversions.h), for whoever shows or sums days entered in both: the month report, and
// nimbrel-data's export and chart. A day's own system is the one UnitSystemOf infers from its barometer.
#include "log/records/day_record.h"
#include "values/unit_system.h"

namespace nimbrel::weatherlog {

struct Readings {
    double high = 0, low = 0;
    double barometer = 0;
    double dryBulb = 0, wetBulb = 0;
    double precipitation = 0;
};
Readings ReadingsOf(const DayRecord& day);
// `r`, taken in `from`, in `to`, computed in double precision and not rounded: `r` itself when the two are one.
Readings Converted(const Readings& r, values::UnitSystem from, values::UnitSystem to);
// The readings of `day` in `to`.
inline Readings ReadingsIn(const DayRecord& day, values::UnitSystem to) {
    return Converted(ReadingsOf(day), UnitSystemOf(day), to);
}

}  // namespace nimbrel::weatherlog
