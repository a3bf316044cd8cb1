#pragma once
// The charts of the site, drawn as SVG by the chart library: a month's highs, lows and precipitation. A page shows
// each with <img> (cairo's SVGs repeat their glyph and clip ids, so two drawn into one page would draw each other's
// glyphs). Drawing is the slow part of a site, cairo writing out every glyph's outline, so the charts are drawn on
// several threads at once.
#include <string>
#include <string_view>
#include <vector>

#include "nimbrel-data/chart/chart.h"
#include "nimbrel-data/logbook/month_files.h"
#include "nimbrel-data/site/page.h"

namespace nimbrel::companion::site {

inline constexpr ImageSize kChartSize{1000, 560};

// The chart of `month` in `units`, titled with `city` (which may be empty) and the month.
chart::ChartRequest MonthChart(const LogMonth& month, const chart::Units& units, std::string_view city);

struct DrawnChart {
    std::string svg;
    std::string problem;  // why it could not be drawn, for a message; then `svg` is empty
};
// Each request drawn at kChartSize, in the order given.
std::vector<DrawnChart> DrawCharts(const std::vector<chart::ChartRequest>& requests);

}  // namespace nimbrel::companion::site
