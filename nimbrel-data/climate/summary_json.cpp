#include "nimbrel-data/climate/summary_json.h"

#include "values/unit_system.h"

namespace nimbrel::companion::climate {

using nlohmann::ordered_json;

ordered_json Figure(const std::optional<double>& value) { return value ? ordered_json(*value) : ordered_json(); }

namespace {

ordered_json DayJson(const Day& d, const DegreeDayBases& bases) {
    const double mean = MeanOf(d);
    return {{"day", d.day},
            {"high", d.high},
            {"low", d.low},
            {"mean", mean},
            {"hdd", HeatingDegreeDays(mean, bases.heating)},
            {"cdd", CoolingDegreeDays(mean, bases.cooling)},
            {"precipitation", d.precipitation},
            {"snow", d.snow},
            {"barometer", d.barometer},
            {"relative_humidity", d.relativeHumidity ? ordered_json(*d.relativeHumidity) : ordered_json()},
            {"cloud_cover", d.cloudCover},
            {"dry_bulb", d.dryBulb},
            {"wet_bulb", d.wetBulb}};
}

ordered_json ExtremeJson(const std::optional<DayExtreme>& e) {
    if (!e) return nullptr;
    return {{"value", e->value}, {"days", e->when}};
}

ordered_json ExtremeJson(const std::optional<DatedExtreme>& e) {
    if (!e) return nullptr;
    ordered_json dates = ordered_json::array();
    for (const values::CivilDate& date : e->when) dates.push_back(values::IsoDate(date));
    return {{"value", e->value}, {"dates", dates}};
}

ordered_json DepartureJson(const std::optional<Departure>& d) {
    if (!d) return nullptr;
    return {{"mean", Figure(d->mean)},
            {"precipitation", Figure(d->precipitation)},
            {"years", d->temperatureYears},
            {"precipitation_years", d->precipitationYears}};
}

// The totals a month and a year share.
template <typename Totals>
ordered_json TotalsJson(const Totals& m) {
    return {{"mean_high", Figure(m.meanHigh)},
            {"mean_low", Figure(m.meanLow)},
            {"mean", Figure(m.mean)},
            {"hdd", m.hdd},
            {"cdd", m.cdd},
            {"precipitation", m.precipitation},
            {"highest_high", ExtremeJson(m.highestHigh)},
            {"lowest_low", ExtremeJson(m.lowestLow)},
            {"wettest_day", ExtremeJson(m.wettestDay)},
            {"days_high_at_least_90", m.daysHighAtLeastHot},
            {"days_high_at_most_32", m.daysHighAtMostFreezing},
            {"days_low_at_most_32", m.daysLowAtMostFreezing},
            {"days_low_at_most_0", m.daysLowAtMostCold},
            {"days_precipitation_at_least", m.daysPrecipitationAtLeast},
            {"snow_days", m.snowDays}};
}

ordered_json Bases(const DegreeDayBases& bases) { return {{"heating", bases.heating}, {"cooling", bases.cooling}}; }

ordered_json MonthJson(const SummaryHeading& h, const MonthSummary& month, bool withDays) {
    const MonthTotals& m = month.totals;
    ordered_json json = {{"month", values::IsoMonth({m.year, m.month, 1})},
                         {"units", values::UnitName(h.units)},
                         {"place", h.place},
                         {"days_in_month", m.daysInMonth},
                         {"days_recorded", m.daysRecorded},
                         {"degree_day_bases", Bases(h.bases)}};
    if (withDays) {
        json["days"] = ordered_json::array();
        for (const Day& d : month.days) json["days"].push_back(DayJson(d, h.bases));
    }
    ordered_json totals = TotalsJson(m);
    totals["mean_barometer"] = Figure(m.meanBarometer);
    totals["mean_relative_humidity"] = Figure(m.meanRelativeHumidity);
    totals["mean_cloud_cover"] = Figure(m.meanCloudCover);
    totals["mean_dry_bulb"] = Figure(m.meanDryBulb);
    totals["mean_wet_bulb"] = Figure(m.meanWetBulb);
    totals["departure"] = DepartureJson(month.departure);
    json["totals"] = totals;
    return json;
}

}  // namespace

ordered_json MonthSummaryJson(const SummaryHeading& heading, const MonthSummary& month) {
    return MonthJson(heading, month, true);
}

ordered_json YearSummaryJson(const SummaryHeading& h, const YearSummary& year) {
    ordered_json months = ordered_json::array();
    for (const MonthSummary& month : year.months) months.push_back(MonthJson(h, month, false));
    ordered_json json = {{"year", year.totals.year},
                         {"units", values::UnitName(h.units)},
                         {"place", h.place},
                         {"days_in_year", year.totals.daysInYear},
                         {"days_recorded", year.totals.daysRecorded},
                         {"degree_day_bases", Bases(h.bases)},
                         {"months", months},
                         {"totals", TotalsJson(year.totals)}};
    json["totals"]["departure"] = DepartureJson(year.departure);
    return json;
}

}  // namespace nimbrel::companion::climate
