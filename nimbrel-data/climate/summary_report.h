#pragma once
// What nimbrel-data summary shows of a month or a year, as its text and JSON forms take it: the totals, the days of
// a month, and the departures from the observer's own normals.
#include <optional>
#include <string>
#include <vector>

#include "nimbrel-data/climate/climate_log.h"
#include "nimbrel-data/climate/month_totals.h"
#include "nimbrel-data/climate/normals.h"
#include "nimbrel-data/climate/year_totals.h"

namespace nimbrel::companion::climate {

struct SummaryHeading {
    std::string place;  // the city of NIMB.CFG; empty without one
    UnitSystem units = UnitSystem::American;
    DegreeDayBases bases{65, 65};
    int minYears = kDefaultMinYears;  // of the normals the departures are from
};

struct MonthSummary {
    MonthTotals totals;
    std::vector<Day> days;  // in day order; none in a year's summary
    Normal normal;          // of its calendar month
    std::optional<Departure> departure;
};

struct YearSummary {
    std::vector<MonthSummary> months;  // those that have a file, in month order, without their days
    YearTotals totals;
    Normal normal;  // the year's
    std::optional<Departure> departure;
};

// The summary of `month` beside `normals`.
MonthSummary SummaryOf(const MonthDays& month, const SummaryHeading& heading, const Normals& normals);
// The summary of the year of `months` (their days dropped).
YearSummary YearSummaryOf(int year, std::vector<MonthSummary> months, const Normals& normals);

}  // namespace nimbrel::companion::climate
