#pragma once
// What every page of a site shares: the site's title (the place, or --title), the heading its figures go under (the
// units, the degree-day bases, the normals' least number of years), and the navigation to its main pages.
#include <string>
#include <string_view>
#include <vector>

#include "nimbrel-data/climate/summary_report.h"
#include "nimbrel-data/site/page.h"

namespace nimbrel::companion::site {

struct SiteFrame {
    std::string title;
    climate::SummaryHeading heading;
    std::vector<Link> navigation;

    // A new page at `path` headed `heading`.
    Page NewPage(std::string path, std::string_view pageHeading) const {
        return Page(std::move(path), title, pageHeading, navigation);
    }
};

}  // namespace nimbrel::companion::site
