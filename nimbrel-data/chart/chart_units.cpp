#include "nimbrel-data/chart/chart_units.h"

#include "nimbrel-data/logbook/day_units.h"

namespace nimbrel::companion {

namespace {

values::UnitSystem SystemOf(const chart::Units& units) {
    return units.temperature == chart::TemperatureUnit::Celsius ? values::UnitSystem::Metric
                                                                : values::UnitSystem::American;
}

chart::Units ChartUnits(values::UnitSystem system) {
    return system == values::UnitSystem::Metric ? chart::kMetricUnits : chart::kAmericanUnits;
}

}  // namespace

chart::Units MostUsedUnits(const std::vector<LogMonth>& months) {
    int metric = 0, american = 0;
    const weatherlog::DayRecord* first = nullptr;
    for (const LogMonth& month : months)
        for (const weatherlog::DayRecord& day : month.days) {
            if (first == nullptr) first = &day;
            ++(weatherlog::UnitSystemOf(day) == values::UnitSystem::Metric ? metric : american);
        }
    if (metric == american)
        return ChartUnits(first != nullptr ? weatherlog::UnitSystemOf(*first) : values::UnitSystem::American);
    return ChartUnits(metric > american ? values::UnitSystem::Metric : values::UnitSystem::American);
}

chart::ChartDay ChartDayOf(const weatherlog::DayRecord& record, int day, chart::Units units) {
    const Readings r = Converted(ReadingsOf(record), weatherlog::UnitSystemOf(record), SystemOf(units));
    return {day, r.high, r.low, r.precipitation, r.barometer};
}

}  // namespace nimbrel::companion
