#pragma once
// The daily table of a month page: a row for each day of the month's calendar, headed by DAY, HIGH, LOW, MEAN,
// HDD, CDD, PRECIP, SNOW, BARO, RH, CLOUD, with the figures `summary` gives each day, at the precision of its text
// form (the mean and the degree days to 0.1); a day the log does not hold shows its number only.
#include "nimbrel-data/climate/summary_report.h"
#include "nimbrel-data/site/html_table.h"

namespace nimbrel::companion::site {

// The table (id "daily") of the days of `month`.
Table DailyTable(const climate::MonthSummary& month, const climate::SummaryHeading& heading);

}  // namespace nimbrel::companion::site
