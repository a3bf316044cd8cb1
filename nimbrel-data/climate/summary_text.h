#pragma once
// The text forms of nimbrel-data summary, in the layout of the NOAA monthly and yearly climatological summaries
// that station programs print, with the log's own fields; lines of at most 79 columns, UTF-8 (the degree sign).
#include <string>

#include "nimbrel-data/climate/summary_report.h"

namespace nimbrel::companion::climate {

// A header (the month, the place, the units, the days recorded), a row a day of the month (a day not recorded shows
// its number alone), the month's line of means and sums, then its extremes, counts and departures.
std::string MonthSummaryText(const SummaryHeading& heading, const MonthSummary& month);

// A header, then a table of temperature and one of precipitation, a row a month and the year's row under them.
std::string YearSummaryText(const SummaryHeading& heading, const YearSummary& year);

}  // namespace nimbrel::companion::climate
