#include "nimbrel-data/charting/chart_units.h"

#include "log/records/day_readings.h"
#include "nimbrel-data/logbook/day_units.h"

namespace nimbrel::companion {

values::UnitSystem MostUsedUnits(const std::vector<LogMonth>& months) {
    UnitTally tally;
    for (const LogMonth& month : months)
        for (const weatherlog::DayRecord& day : month.days) tally.Add(day);
    return tally.MostUsed();
}

chart::ChartDay ChartDayOf(const weatherlog::DayRecord& record, int day, values::UnitSystem units) {
    const weatherlog::Readings r = weatherlog::ReadingsIn(record, units);
    return {day, r.high, r.low, r.precipitation, r.barometer, record.snow == 'Y'};
}

}  // namespace nimbrel::companion
