#include "nimbrel-data/site/year_page.h"

#include "nimbrel-data/site/site_paths.h"

namespace nimbrel::companion::site {

std::string YearPageHtml(const SiteFrame& frame, const YearView& year) {
    Page page = frame.NewPage(YearPage(year.year), "The year " + YearFolder(year.year));
    std::vector<Link> around;
    if (year.previous) around.push_back({"Previous: " + YearFolder(*year.previous), YearPage(*year.previous)});
    if (year.next) around.push_back({"Next: " + YearFolder(*year.next), YearPage(*year.next)});
    page.Links("Years", around);
    std::vector<Link> months;
    for (int month : year.months) months.push_back({MonthHeading({year.year, month}), MonthPage(year.year, month)});
    page.Heading("Months");
    page.Links("Months of the year", months);
    return page.Html();
}

}  // namespace nimbrel::companion::site
