#include "nimbrel-data/chart/chart_units.h"

#include "nimbrel-data/logbook/day_units.h"

namespace nimbrel::companion {

namespace {

values::UnitSystem SystemOf(const chart::Units& units) {
    return units.temperature == chart::TemperatureUnit::Celsius ? values::UnitSystem::Metric
                                                                : values::UnitSystem::American;
}

}  // namespace

chart::Units ChartUnits(values::UnitSystem system) {
    return system == values::UnitSystem::Metric ? chart::kMetricUnits : chart::kAmericanUnits;
}

chart::Units MostUsedUnits(const std::vector<LogMonth>& months) {
    UnitTally tally;
    for (const LogMonth& month : months)
        for (const weatherlog::DayRecord& day : month.days) tally.Add(day);
    return ChartUnits(tally.MostUsed());
}

chart::ChartDay ChartDayOf(const weatherlog::DayRecord& record, int day, chart::Units units) {
    const Readings r = Converted(ReadingsOf(record), weatherlog::UnitSystemOf(record), SystemOf(units));
    return {day, r.high, r.low, r.precipitation, r.barometer, record.snow == 'Y'};
}

}  // namespace nimbrel::companion
