#include "nimbrel-data/site/month_page.h"

#include <cmath>

#include "nimbrel-data/climate/climate_text.h"
#include "nimbrel-data/climate/thresholds.h"
#include "nimbrel-data/logbook/month_files.h"
#include "nimbrel-data/site/daily_table.h"
#include "nimbrel-data/site/site_charts.h"
#include "nimbrel-data/site/site_paths.h"

namespace nimbrel::companion::site {

namespace {

using namespace climate;

std::string Days(const std::vector<int>& days) {
    std::string text;
    for (int day : days) text += (text.empty() ? "" : ", ") + std::to_string(day);
    return text;
}

// "1.2 above", "0.40 below", "at": `size` is the departure's size as text.
std::string Against(double departure, const std::string& size) {
    if (departure == 0) return "at";
    return size + (departure < 0 ? " below" : " above");
}

std::string Years(int years) { return std::to_string(years) + (years == 1 ? " year" : " years"); }

// The month's totals (id "totals"), each figure with the days it happened on where it has them.
Table TotalsTable(const MonthTotals& t, const std::optional<Departure>& departure, UnitSystem units) {
    const Thresholds& th = ThresholdsOf(units);
    const std::string deg(TemperatureLabel(units)), amount(AmountLabel(units));
    Table table;
    table.id = "totals";
    table.caption = "The month's totals (" + UnitsLine(units) + ")";
    table.header = {"FIGURE", "VALUE", "DAYS"};
    auto row = [&table](std::string name, std::string value, std::string days = "") {
        table.rows.push_back({{std::move(name), ""}, {std::move(value), ""}, {std::move(days), ""}});
    };
    row("Days recorded", std::to_string(t.daysRecorded) + " of " + std::to_string(t.daysInMonth));
    row("Mean high", OrNone(t.meanHigh, Tenths));
    row("Mean low", OrNone(t.meanLow, Tenths));
    row("Mean", OrNone(t.mean, Tenths));
    row("Heating degree days", Tenths(t.hdd));
    row("Cooling degree days", Tenths(t.cdd));
    row("Precipitation", Amount(t.precipitation, units));
    row("Highest high", t.highestHigh ? Whole(t.highestHigh->value) : std::string(kNone),
        t.highestHigh ? Days(t.highestHigh->when) : "");
    row("Lowest low", t.lowestLow ? Whole(t.lowestLow->value) : std::string(kNone),
        t.lowestLow ? Days(t.lowestLow->when) : "");
    row("Wettest day", t.wettestDay ? Amount(t.wettestDay->value, units) : std::string(kNone),
        t.wettestDay ? Days(t.wettestDay->when) : "");
    row("Days with a high of " + Whole(th.hotHigh) + " " + deg + " or more", std::to_string(t.daysHighAtLeastHot));
    row("Days with a high of " + Whole(th.freezing) + " " + deg + " or less",
        std::to_string(t.daysHighAtMostFreezing));
    row("Days with a low of " + Whole(th.freezing) + " " + deg + " or less", std::to_string(t.daysLowAtMostFreezing));
    row("Days with a low of " + Whole(th.coldLow) + " " + deg + " or less", std::to_string(t.daysLowAtMostCold));
    for (size_t i = 0; i < th.precipitation.size(); ++i)
        row("Days with " + Amount(th.precipitation[i], units) + " " + amount + " or more",
            std::to_string(t.daysPrecipitationAtLeast[i]));
    row("Snow days", std::to_string(t.snowDays));
    row("Mean barometer", t.meanBarometer ? Pressure(*t.meanBarometer, units) : std::string(kNone));
    row("Mean relative humidity", OrNone(t.meanRelativeHumidity, Tenths));
    row("Mean cloud cover", OrNone(t.meanCloudCover, Tenths));
    row("Departure of the mean", departure && departure->mean ? SignedTenths(*departure->mean) : std::string(kNone),
        departure && departure->mean ? Years(departure->temperatureYears) : "");
    row("Departure of the precipitation",
        departure && departure->precipitation ? SignedAmount(*departure->precipitation, units) : std::string(kNone),
        departure && departure->precipitation ? Years(departure->precipitationYears) : "");
    return table;
}

}  // namespace

std::string MonthHeading(MonthKey key) { return MonthLabel(key.month, key.year); }

std::string SummaryLine(const MonthTotals& t, const std::optional<Departure>& departure, UnitSystem units) {
    std::string line = std::to_string(t.daysRecorded) + " of " + std::to_string(t.daysInMonth) + " days recorded.";
    if (t.mean) {
        line += " Mean " + Tenths(*t.mean) + " " + std::string(TemperatureLabel(units));
        if (departure && departure->mean)
            line += ", " + Against(*departure->mean, Tenths(std::abs(*departure->mean))) + " its normal of " +
                    Years(departure->temperatureYears);
        line += ";";
    }
    line += " precipitation " + Amount(t.precipitation, units) + " " + std::string(AmountLabel(units));
    if (departure && departure->precipitation)
        line += ", " + Against(*departure->precipitation, Amount(std::abs(*departure->precipitation), units)) +
                " its normal of " + Years(departure->precipitationYears);
    return line + ".";
}

void AddMonthBody(Page& page, const SiteFrame& frame, const MonthSummary& month) {
    const MonthKey key{month.totals.year, month.totals.month};
    const std::string heading = MonthHeading(key);
    page.Paragraph(SummaryLine(month.totals, month.departure, frame.heading.units));
    page.Figure(MonthChart(key.year, key.month),
                "Chart of the daily highs and lows and of the precipitation of " + heading +
                    "; the table of daily observations holds the same numbers.",
                "Highs, lows and precipitation, " + heading + " (" + UnitsLine(frame.heading.units) + ")",
                kChartSize);
    page.AddTable(DailyTable(month, frame.heading));
    page.AddTable(TotalsTable(month.totals, month.departure, frame.heading.units));
}

std::string MonthPageHtml(const SiteFrame& frame, const MonthView& month) {
    const MonthKey key{month.summary.totals.year, month.summary.totals.month};
    Page page = frame.NewPage(MonthPage(key.year, key.month), MonthHeading(key));
    std::vector<Link> around;
    if (month.previous)
        around.push_back(
            {"Previous: " + MonthHeading(*month.previous), MonthPage(month.previous->year, month.previous->month)});
    around.push_back({"The year " + YearFolder(key.year), YearPage(key.year)});
    if (month.next)
        around.push_back({"Next: " + MonthHeading(*month.next), MonthPage(month.next->year, month.next->month)});
    page.Links("Months", around);
    AddMonthBody(page, frame, month.summary);
    return page.Html();
}

}  // namespace nimbrel::companion::site
