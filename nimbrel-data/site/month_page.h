#pragma once
// The page of a month (YYYY/MM.html): its summary line with the departures from the observer's normals, its chart
// of highs and lows and of precipitation, its daily table and its totals (the figures of `summary --month`), and
// the links to the month before and after and to its year. The index shows the latest month's body.
#include <optional>
#include <string>

#include "nimbrel-data/climate/summary_report.h"
#include "nimbrel-data/site/page.h"
#include "nimbrel-data/site/site_frame.h"

namespace nimbrel::companion::site {

struct MonthKey {
    int year = 0;
    int month = 1;
    auto operator<=>(const MonthKey&) const = default;
};

struct MonthView {
    climate::MonthSummary summary;           // with its days
    std::optional<MonthKey> previous, next;  // the months of the log around it
};

// "January 1992".
std::string MonthHeading(MonthKey key);

// "27 of 31 days recorded. Mean 45.3 °F, 1.2 above its normal of 5 years; precipitation 3.21 in, ...".
std::string SummaryLine(const climate::MonthTotals& totals, const std::optional<climate::Departure>& departure,
                        climate::UnitSystem units);

// The month's summary line, chart, daily table and totals, added to `page` (a month page or the index).
void AddMonthBody(Page& page, const SiteFrame& frame, const climate::MonthSummary& month);

std::string MonthPageHtml(const SiteFrame& frame, const MonthView& month);

}  // namespace nimbrel::companion::site
