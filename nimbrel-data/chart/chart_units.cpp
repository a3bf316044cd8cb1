#include "nimbrel-data/chart/chart_units.h"

#include "log/records/day_readings.h"

namespace nimbrel::companion {

values::UnitSystem MostUsedUnits(const std::vector<LogMonth>& months) {
    int metric = 0, american = 0;
    const weatherlog::DayRecord* first = nullptr;
    for (const LogMonth& month : months)
        for (const weatherlog::DayRecord& day : month.days) {
            if (first == nullptr) first = &day;
            ++(weatherlog::UnitSystemOf(day) == values::UnitSystem::Metric ? metric : american);
        }
    if (metric == american) return first != nullptr ? weatherlog::UnitSystemOf(*first) : values::UnitSystem::American;
    return metric > american ? values::UnitSystem::Metric : values::UnitSystem::American;
}

chart::ChartDay ChartDayOf(const weatherlog::DayRecord& record, int day, values::UnitSystem units) {
    const weatherlog::Readings r = weatherlog::ReadingsIn(record, units);
    return {day, r.high, r.low, r.precipitation, r.barometer};
}

}  // namespace nimbrel::companion
