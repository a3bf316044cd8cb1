#pragma once
// The charts of the site, drawn as SVG by the chart library: a month's highs, lows and precipitation, a year's
// months against their normals. A page shows each with <img> and a text alternative, a table beside it holding the
// same numbers. The charts are drawn on several threads at once.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nimbrel-data/chart/chart.h"
#include "nimbrel-data/chart/year_chart.h"
#include "nimbrel-data/climate/climate_log.h"
#include "nimbrel-data/site/page.h"

namespace nimbrel::companion::site {

inline constexpr ImageSize kChartSize{1000, 560};

// The chart of the days of `month` in `units` (those of its summary), titled with `city` (which may be empty) and
// the month.
chart::ChartRequest MonthChart(const climate::MonthDays& month, values::UnitSystem units, std::string_view city);

// Each chart's SVG carries, after its first line, a stamp of what it was drawn from (a comment naming the program's
// version and the SHA-256 of the request), so that a chart whose stamp matches is up to date without being drawn
// again: the same request gives the same bytes.
std::string ChartStamp(const chart::ChartRequest& request);
std::string ChartStamp(const chart::YearChartRequest& request);
// Whether `svg` carries `stamp`.
bool Stamped(std::string_view svg, std::string_view stamp);

// A chart to draw: of a month or of a year.
struct ChartToDraw {
    std::optional<chart::ChartRequest> month;
    std::optional<chart::YearChartRequest> year;
};
std::string ChartStamp(const ChartToDraw& chart);

struct DrawnChart {
    std::string svg;
    std::string problem;  // why it could not be drawn, for a message; then `svg` is empty
};
// Each request drawn at kChartSize, in the order given, with its stamp.
std::vector<DrawnChart> DrawCharts(const std::vector<ChartToDraw>& charts);

}  // namespace nimbrel::companion::site
