#include "nimbrel-data/chart/chart_units.h"

#include "nimbrel-data/day_units.h"

namespace nimbrel::companion {

namespace {

UnitSystem SystemOf(const chart::Units& units) {
    return units.temperature == chart::TemperatureUnit::Celsius ? UnitSystem::Metric : UnitSystem::American;
}

chart::Units ChartUnits(UnitSystem system) {
    return system == UnitSystem::Metric ? chart::kMetricUnits : chart::kAmericanUnits;
}

}  // namespace

chart::Units MostUsedUnits(const std::vector<LogMonth>& months) {
    int metric = 0, american = 0;
    const weatherlog::DayRecord* first = nullptr;
    for (const LogMonth& month : months)
        for (const weatherlog::DayRecord& day : month.days) {
            if (first == nullptr) first = &day;
            ++(UnitsOf(day) == UnitSystem::Metric ? metric : american);
        }
    if (metric == american) return ChartUnits(first != nullptr ? UnitsOf(*first) : UnitSystem::American);
    return ChartUnits(metric > american ? UnitSystem::Metric : UnitSystem::American);
}

chart::ChartDay ChartDayOf(const weatherlog::DayRecord& record, int day, chart::Units units) {
    const Readings r = Converted(ReadingsOf(record), UnitsOf(record), SystemOf(units));
    return {day, r.high, r.low, r.precipitation, r.barometer};
}

}  // namespace nimbrel::companion
