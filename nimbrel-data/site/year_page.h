#pragma once
// The page of a year (YYYY/index.html): the yearly summary as two tables, temperature and precipitation (a row a
// month, linked to its page, and the year's row; the figures of `summary --year`), a chart of the twelve months
// against their normals, and the year's season (`season --year`: frost dates, growing degree days, spells).
#include <optional>
#include <string>

#include "nimbrel-data/chart/year_chart.h"
#include "nimbrel-data/climate/normals.h"
#include "nimbrel-data/climate/season_forms.h"
#include "nimbrel-data/climate/summary_report.h"
#include "nimbrel-data/site/site_frame.h"

namespace nimbrel::companion::site {

struct YearView {
    climate::YearSummary summary;
    climate::SeasonReport season;
    std::optional<int> previous, next;  // the years of the log around it
};

// The chart's request: each month's mean and precipitation against the normals of its calendar month.
chart::YearChartRequest YearAgainstNormals(const YearView& year, const climate::Normals& normals, const SiteFrame& frame);

std::string YearPageHtml(const SiteFrame& frame, const YearView& year);

}  // namespace nimbrel::companion::site
