#pragma once
// What every page of a site shares: the site's title (the place, or --title), the units its figures are in, and
// the navigation to its main pages.
#include <string>
#include <string_view>
#include <vector>

#include "nimbrel-data/chart/chart.h"
#include "nimbrel-data/site/page.h"

namespace nimbrel::companion::site {

struct SiteFrame {
    std::string title;
    chart::Units units = chart::kAmericanUnits;
    std::vector<Link> navigation;

    // A new page at `path` headed `heading`.
    Page NewPage(std::string path, std::string_view heading) const { return Page(std::move(path), title, heading, navigation); }
};

// "°F, in, inHg" or "°C, mm, mb".
std::string UnitLabels(const chart::Units& units);

}  // namespace nimbrel::companion::site
