#include "nimbrel-data/climate/month_totals.h"

#include "values/civil_date.h"

namespace nimbrel::companion::climate {

namespace {

// A running sum and the number of values in it.
struct Mean {
    double sum = 0;
    int count = 0;
    void Add(double value) { sum += value, ++count; }
    std::optional<double> Value() const { return count > 0 ? std::optional(sum / count) : std::nullopt; }
};

}  // namespace

MonthTotals SummariseMonth(int year, int month, std::span<const Day> days, UnitSystem units, DegreeDayBases bases) {
    const Thresholds& t = ThresholdsOf(units);
    MonthTotals m;
    m.year = year, m.month = month;
    m.daysInMonth = values::DaysInMonth(year, month);
    m.daysRecorded = static_cast<int>(days.size());
    Mean high, low, barometer, humidity, cloud, dry, wet;
    for (const Day& d : days) {
        high.Add(d.high), low.Add(d.low);
        const double mean = MeanOf(d);
        m.hdd += HeatingDegreeDays(mean, bases.heating);
        m.cdd += CoolingDegreeDays(mean, bases.cooling);
        m.precipitation += d.precipitation;
        Consider(m.highestHigh, Direction::Highest, d.high, d.day);
        Consider(m.lowestLow, Direction::Lowest, d.low, d.day);
        if (!DryDay(d.precipitation, units)) Consider(m.wettestDay, Direction::Highest, d.precipitation, d.day);
        m.daysHighAtLeastHot += WholeAtLeast(d.high, t.hotHigh);
        m.daysHighAtMostFreezing += WholeAtMost(d.high, t.freezing);
        m.daysLowAtMostFreezing += WholeAtMost(d.low, t.freezing);
        m.daysLowAtMostCold += WholeAtMost(d.low, t.coldLow);
        for (size_t i = 0; i < t.precipitation.size(); ++i)
            m.daysPrecipitationAtLeast[i] += AmountAtLeast(d.precipitation, t.precipitation[i], units);
        m.snowDays += d.snow;
        barometer.Add(d.barometer), cloud.Add(d.cloudCover);
        dry.Add(d.dryBulb), wet.Add(d.wetBulb);
        if (d.relativeHumidity) humidity.Add(*d.relativeHumidity);
    }
    m.meanHigh = high.Value(), m.meanLow = low.Value();
    if (m.meanHigh) m.mean = (*m.meanHigh + *m.meanLow) / 2;
    m.meanBarometer = barometer.Value(), m.meanRelativeHumidity = humidity.Value(), m.meanCloudCover = cloud.Value();
    m.meanDryBulb = dry.Value(), m.meanWetBulb = wet.Value();
    return m;
}

int DaysMissing(const MonthTotals& month) { return month.daysInMonth - month.daysRecorded; }
bool QualifiesForTemperature(const MonthTotals& month) { return DaysMissing(month) <= kMostDaysMissing; }
bool QualifiesForPrecipitation(const MonthTotals& month) { return DaysMissing(month) == 0; }

}  // namespace nimbrel::companion::climate
