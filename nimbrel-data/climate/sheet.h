#pragma once
// A month of the log as the monthly record form that a hand-instrument observer keeps (the layout of the
// cooperative observers' monthly form, with the log's columns): the station, the month, the units and the time of
// observation at the top; a row a day (max, min, precipitation, snow, barometer, dry and wet bulb, relative
// humidity, cloud cover, an empty column for remarks); sums and means at the foot. Drawn as text, or on a PDF page
// through the chart's PDF path.
#include <string>
#include <vector>

#include "nimbrel-data/chart/file_chart.h"
#include "nimbrel-data/climate/summary_report.h"

namespace nimbrel::companion::climate {

struct Sheet {
    std::string title;                           // "MONTHLY RECORD OF OBSERVATIONS"
    std::string station;                         // the place, UTF-8
    std::string month;                           // "January 1992"
    std::string units;                           // "°F, in, inHg"
    std::string obsTime;                         // as given ("07:00"), or empty
    std::string recorded;                        // "27 of 31 days recorded"
    std::vector<std::string> columns;            // the last is the remarks
    std::vector<std::vector<std::string>> rows;  // a row a day of the month; a day not recorded has its number alone
    std::vector<std::vector<std::string>> foot;  // "SUM" and "MEAN", blank where a column has neither
};

// The sheet of `month` (with its days).
Sheet SheetOf(const SummaryHeading& heading, const MonthSummary& month, const std::string& obsTime);

// "HH:MM" with HH 00 to 23 and MM 00 to 59.
bool ObservationTime(const std::string& text);

std::string SheetText(const Sheet& sheet);
// Paints the sheet on a page of any size.
chart::PagePainter SheetPainter(const Sheet& sheet);

}  // namespace nimbrel::companion::climate
