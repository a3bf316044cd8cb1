#pragma once
// Growing degree days by the modified method: the high capped at 86 F / 30 C, the high and the low raised to the
// base (50 F / 10 C), then their mean minus the base; summed from the season's first day (1 January, in the south
// 1 July) to each month's end.
#include <array>
#include <optional>

#include "nimbrel-data/climate/season_period.h"

namespace nimbrel::companion::climate {

// The growing degree days of one day.
double GrowingDegreeDays(double high, double low, double base, double cap);

class GrowingSeason {
public:
    GrowingSeason(SeasonPeriod period, double base, double cap) : period_(period), base_(base), cap_(cap) {}
    // A recorded day of the season, each once; a day outside it is left out.
    void Add(CivilDate date, double high, double low);
    // For each calendar month (January first), the sum from the season's first day to that month's end, over the
    // days recorded; nothing for a month without a recorded day.
    std::array<std::optional<double>, 12> ByMonthEnd() const;
    // The sum over every day recorded in the season; nothing without one.
    std::optional<double> Total() const;

private:
    SeasonPeriod period_;
    double base_, cap_;
    std::array<double, 12> sums_{};
    std::array<bool, 12> recorded_{};
};

}  // namespace nimbrel::companion::climate
