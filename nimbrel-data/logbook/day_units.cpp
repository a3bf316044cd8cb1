#include "nimbrel-data/logbook/day_units.h"

#include <charconv>
#include <cmath>

namespace nimbrel::companion {

double AsEntered(float stored) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, stored);
    double value = stored;
    if (error == std::errc{}) std::from_chars(text, end, value);
    return value;
}

weatherlog::Readings RoundedAsRead(const weatherlog::Readings& r, values::UnitSystem units) {
    auto to = [](double value, double steps) { return std::round(value * steps) / steps + 0.0; };  // + 0.0: no -0
    const double hundredths = units == values::UnitSystem::Metric ? 10 : 100;  // of rain and of the barometer
    return {to(r.high, 10),    to(r.low, 10),     to(r.barometer, hundredths),
            to(r.dryBulb, 10), to(r.wetBulb, 10), to(r.precipitation, hundredths)};
}

void UnitTally::Add(const weatherlog::DayRecord& day) {
    const values::UnitSystem units = weatherlog::UnitSystemOf(day);
    if (!first_) first_ = units;
    ++(units == values::UnitSystem::Metric ? metric_ : american_);
}

values::UnitSystem UnitTally::MostUsed() const {
    if (metric_ == american_) return first_.value_or(values::UnitSystem::American);
    return metric_ > american_ ? values::UnitSystem::Metric : values::UnitSystem::American;
}

}  // namespace nimbrel::companion
