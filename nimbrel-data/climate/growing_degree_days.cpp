#include "nimbrel-data/climate/growing_degree_days.h"

#include <algorithm>

namespace nimbrel::companion::climate {

double GrowingDegreeDays(double high, double low, double base, double cap) {
    const double h = std::max(std::min(high, cap), base);
    const double l = std::max(low, base);
    return (h + l) / 2 - base;
}

void GrowingSeason::Add(CivilDate date, double high, double low) {
    if (!Within(period_, date) || date.month < 1 || date.month > 12) return;
    sums_[date.month - 1] += GrowingDegreeDays(high, low, base_, cap_);
    recorded_[date.month - 1] = true;
}

std::array<std::optional<double>, 12> GrowingSeason::ByMonthEnd() const {
    std::array<std::optional<double>, 12> cumulative;
    double sum = 0;
    for (int k = 0; k < 12; ++k) {
        const int month = (period_.first.month - 1 + k) % 12;  // in the season's order
        sum += sums_[month];
        if (recorded_[month]) cumulative[month] = sum;
    }
    return cumulative;
}

std::optional<double> GrowingSeason::Total() const {
    if (std::find(recorded_.begin(), recorded_.end(), true) == recorded_.end()) return std::nullopt;
    double sum = 0;
    for (double month : sums_) sum += month;
    return sum;
}

}  // namespace nimbrel::companion::climate
