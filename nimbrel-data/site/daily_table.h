#pragma once
// The daily table of a month page: a row for each day of the month's calendar, headed by DAY, HIGH, LOW, MEAN,
// HDD, CDD, PRECIP, SNOW, BARO, RH, CLOUD; a day the file does not hold shows its number only.
#include <optional>
#include <string>
#include <vector>

#include "nimbrel-data/chart/chart.h"
#include "nimbrel-data/logbook/month_files.h"
#include "nimbrel-data/site/html_table.h"

namespace nimbrel::companion::site {

// One day, in the site's units.
struct DayRow {
    int day = 0;
    double high = 0, low = 0;
    std::optional<double> mean, hdd, cdd;
    double precipitation = 0;
    bool snow = false;
    double barometer = 0;
    std::optional<double> humidity;
    double cloud = 0;
};

// The days of `month` straight from its file (day n is record n, as the log adds them), converted into `units`
// with the program's own factors; the records past the month's calendar length are left out.
std::vector<DayRow> DayRowsOf(const LogMonth& month, const chart::Units& units);

// The table (id "daily") of the days of `month` of `year`: `days` in any order, a row for each calendar day.
Table DailyTable(int year, int month, const std::vector<DayRow>& days, const chart::Units& units);

}  // namespace nimbrel::companion::site
