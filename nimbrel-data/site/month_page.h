#pragma once
// The page of a month (YYYY/MM.html): its summary, its chart of highs and lows and of precipitation, its daily
// table, and the links to the month before and after and to its year. The index shows the latest month's body.
#include <optional>
#include <string>
#include <vector>

#include "nimbrel-data/site/daily_table.h"
#include "nimbrel-data/site/page.h"
#include "nimbrel-data/site/site_frame.h"

namespace nimbrel::companion::site {

struct MonthKey {
    int year = 0;
    int month = 1;
    auto operator<=>(const MonthKey&) const = default;
};

struct MonthView {
    MonthKey key;
    std::vector<DayRow> days;
    std::vector<std::string> summary;  // lines of the month's summary and departures, each a paragraph
    std::optional<MonthKey> previous, next;  // the months of the log around it
};

// "January 1992".
std::string MonthHeading(MonthKey key);

// The month's summary, chart and daily table, added to `page` (a month page or the index).
void AddMonthBody(Page& page, const SiteFrame& frame, const MonthView& month);

std::string MonthPageHtml(const SiteFrame& frame, const MonthView& month);

}  // namespace nimbrel::companion::site
