#pragma once
// A day's readings as the subcommands take them, over the log's own (log/records/day_readings.h): a stored reading
// as the decimal it was typed as, converted readings rounded as they are read, and the unit system most days were
// entered in.
#include <optional>

#include "log/records/day_readings.h"
#include "log/records/day_record.h"
#include "values/unit_system.h"

namespace nimbrel::companion {

// A stored reading as the decimal it was entered as: the shortest text that reads back as the same float (30.12
// for the float nearest 30.12, 0.01 for one a hair below it), as a double.
double AsEntered(float stored);
// `r`, in `units`, rounded to the nearest step the units are read in: 0.1 degree; 0.01 inch or 0.1 millimetre;
// 0.01 inch of mercury or 0.1 millibar (never -0).
weatherlog::Readings RoundedAsRead(const weatherlog::Readings& r, values::UnitSystem units);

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
