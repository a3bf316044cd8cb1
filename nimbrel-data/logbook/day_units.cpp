#include "nimbrel-data/logbook/day_units.h"

#include <charconv>
#include <cmath>

#include "forecast/pressure_units.h"

namespace nimbrel::companion {

std::string_view UnitName(values::UnitSystem units) {
    return units == values::UnitSystem::Metric ? "metric" : "american";
}

std::optional<values::UnitSystem> UnitNamed(std::string_view name) {
    if (name == "american") return values::UnitSystem::American;
    if (name == "metric") return values::UnitSystem::Metric;
    return std::nullopt;
}

Readings ReadingsOf(const weatherlog::DayRecord& day) {
    Readings r;
    r.high = day.highTemp, r.low = day.lowTemp, r.barometer = day.barometer;
    r.dryBulb = day.dryBulb, r.wetBulb = day.wetBulb, r.precipitation = day.precipitation;
    return r;
}

double AsEntered(float stored) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, stored);
    double value = stored;
    if (error == std::errc{}) std::from_chars(text, end, value);
    return value;
}

Readings Converted(const Readings& r, values::UnitSystem from, values::UnitSystem to) {
    if (from == to) return r;
    if (to == values::UnitSystem::Metric) {
        auto celsius = [](double f) { return (f - 32) * 5 / 9; };
        return {celsius(r.high),    celsius(r.low),     r.barometer * static_cast<double>(forecast::kMillibarsPerInch),
                celsius(r.dryBulb), celsius(r.wetBulb), r.precipitation * kMillimetresPerInch};
    }
    auto fahrenheit = [](double c) { return c * 9 / 5 + 32; };
    return {fahrenheit(r.high),
            fahrenheit(r.low),
            r.barometer * static_cast<double>(forecast::kInchesPerThousandMillibars) / 1000,
            fahrenheit(r.dryBulb),
            fahrenheit(r.wetBulb),
            r.precipitation / kMillimetresPerInch};
}

Readings RoundedAsRead(const Readings& r, values::UnitSystem units) {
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
