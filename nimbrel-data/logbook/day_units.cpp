#include "nimbrel-data/logbook/day_units.h"

#include <charconv>

namespace nimbrel::companion {

double AsEntered(float stored) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, stored);
    double value = stored;
    if (error == std::errc{}) std::from_chars(text, end, value);
    return value;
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
