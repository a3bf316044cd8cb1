#pragma once
// The page of a year (YYYY/index.html): links to its months.
#include <string>
#include <vector>

#include "nimbrel-data/site/month_page.h"
#include "nimbrel-data/site/site_frame.h"

namespace nimbrel::companion::site {

struct YearView {
    int year = 0;
    std::vector<int> months;  // the months of the year the log has, 1 to 12, in order
    std::optional<int> previous, next;  // the years of the log around it
};

std::string YearPageHtml(const SiteFrame& frame, const YearView& year);

}  // namespace nimbrel::companion::site
