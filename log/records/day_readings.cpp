#include "log/records/day_readings.h"

#include "values/conversions.h"

namespace nimbrel::weatherlog {

Readings ReadingsOf(const DayRecord& day) {
    Readings r;
    r.high = day.highTemp, r.low = day.lowTemp, r.barometer = day.barometer;
    r.dryBulb = day.dryBulb, r.wetBulb = day.wetBulb, r.precipitation = day.precipitation;
    return r;
}

Readings Converted(const Readings& r, values::UnitSystem from, values::UnitSystem to) {
    if (from == to) return r;
    if (to == values::UnitSystem::Metric) {
        const auto celsius = values::CelsiusFromFahrenheit;
        return {celsius(r.high),    celsius(r.low),     values::MillibarsFromInches(r.barometer),
                celsius(r.dryBulb), celsius(r.wetBulb), values::MillimetresFromInches(r.precipitation)};
    }
    const auto fahrenheit = values::FahrenheitFromCelsius;
    return {fahrenheit(r.high),    fahrenheit(r.low),     values::InchesFromMillibars(r.barometer),
            fahrenheit(r.dryBulb), fahrenheit(r.wetBulb), values::InchesFromMillimetres(r.precipitation)};
}

}  // namespace nimbrel::weatherlog
