#include "nimbrel-data/site/month_page.h"

#include "nimbrel-data/logbook/month_files.h"
#include "nimbrel-data/site/site_charts.h"
#include "nimbrel-data/site/site_paths.h"

namespace nimbrel::companion::site {

std::string MonthHeading(MonthKey key) { return MonthLabel(key.month, key.year); }

std::string UnitLabels(const chart::Units& units) {
    return std::string(chart::Label(units.temperature)) + ", " + std::string(chart::Label(units.precipitation)) +
           ", " + std::string(chart::Label(units.barometer));
}

void AddMonthBody(Page& page, const SiteFrame& frame, const MonthView& month) {
    for (const std::string& line : month.summary) page.Paragraph(line);
    const std::string heading = MonthHeading(month.key);
    page.Figure(MonthChart(month.key.year, month.key.month),
                "Chart of the daily highs and lows and of the precipitation of " + heading +
                    "; the table of daily observations holds the same numbers.",
                "Highs, lows and precipitation, " + heading + " (" + UnitLabels(frame.units) + ")", kChartSize);
    page.AddTable(DailyTable(month.key.year, month.key.month, month.days, frame.units));
}

std::string MonthPageHtml(const SiteFrame& frame, const MonthView& month) {
    Page page = frame.NewPage(MonthPage(month.key.year, month.key.month), MonthHeading(month.key));
    std::vector<Link> around;
    if (month.previous)
        around.push_back({"Previous: " + MonthHeading(*month.previous), MonthPage(month.previous->year, month.previous->month)});
    around.push_back({"The year " + YearFolder(month.key.year), YearPage(month.key.year)});
    if (month.next) around.push_back({"Next: " + MonthHeading(*month.next), MonthPage(month.next->year, month.next->month)});
    page.Links("Months", around);
    AddMonthBody(page, frame, month);
    return page.Html();
}

}  // namespace nimbrel::companion::site
