#include "nimbrel-data/climate/year_totals.h"

namespace nimbrel::companion::climate {

namespace {

std::optional<DatedExtreme> Dated(const std::optional<DayExtreme>& extreme, const MonthTotals& month) {
    if (!extreme) return std::nullopt;
    DatedExtreme dated{extreme->value, {}};
    for (int day : extreme->when) dated.when.push_back({month.year, month.month, day});
    return dated;
}

}  // namespace

YearTotals SummariseYear(int year, std::span<const MonthTotals> months) {
    YearTotals y;
    y.year = year;
    y.daysInYear = values::DaysInMonth(year, 2) == 29 ? 366 : 365;
    double high = 0, low = 0;
    int temperatureMonths = 0, precipitationMonths = 0;
    for (const MonthTotals& m : months) {
        y.daysRecorded += m.daysRecorded;
        temperatureMonths += QualifiesForTemperature(m);
        precipitationMonths += QualifiesForPrecipitation(m);
        if (m.daysRecorded == 0) continue;
        ++y.monthsRecorded;
        high += *m.meanHigh, low += *m.meanLow;
        y.hdd += m.hdd, y.cdd += m.cdd, y.precipitation += m.precipitation;
        Consider(y.highestHigh, Direction::Highest, Dated(m.highestHigh, m));
        Consider(y.lowestLow, Direction::Lowest, Dated(m.lowestLow, m));
        Consider(y.wettestDay, Direction::Highest, Dated(m.wettestDay, m));
        y.daysHighAtLeastHot += m.daysHighAtLeastHot;
        y.daysHighAtMostFreezing += m.daysHighAtMostFreezing;
        y.daysLowAtMostFreezing += m.daysLowAtMostFreezing;
        y.daysLowAtMostCold += m.daysLowAtMostCold;
        for (size_t i = 0; i < y.daysPrecipitationAtLeast.size(); ++i)
            y.daysPrecipitationAtLeast[i] += m.daysPrecipitationAtLeast[i];
        y.snowDays += m.snowDays;
    }
    if (y.monthsRecorded > 0) {
        y.meanHigh = high / y.monthsRecorded, y.meanLow = low / y.monthsRecorded;
        y.mean = (*y.meanHigh + *y.meanLow) / 2;
    }
    y.qualifiesForTemperature = temperatureMonths == 12;
    y.qualifiesForPrecipitation = precipitationMonths == 12;
    return y;
}

}  // namespace nimbrel::companion::climate
