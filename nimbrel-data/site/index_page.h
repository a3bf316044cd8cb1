#pragma once
// The site's first page (index.html): the place, the latest month with days (its summary, chart, daily table and
// totals), the latest forecast of the journal when there is one, and a table linking every month and year of the
// log.
#include <optional>
#include <string>
#include <vector>

#include "nimbrel-data/site/month_page.h"
#include "nimbrel-data/site/site_frame.h"

namespace nimbrel::companion::site {

struct LatestForecast {
    std::string time;                // as the journal has it: "2026-12-22T12:00:00"
    std::vector<std::string> lines;  // as the report screen shows them
};

struct IndexView {
    std::vector<MonthKey> months;                 // every month of the log with a page, in date order
    std::optional<climate::MonthSummary> latest;  // the latest month with days
    std::optional<LatestForecast> forecast;
};

std::string IndexPageHtml(const SiteFrame& frame, const IndexView& index);

}  // namespace nimbrel::companion::site
