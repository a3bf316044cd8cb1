#pragma once
// The time axis of a chart: the days drawn side by side, the values of each, and the labels under the axis. Pure
// functions of the request; the text and the file forms both draw from them.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "nimbrel-data/chart/chart.h"

namespace nimbrel::chart {

// One day's place on the time axis. A value not to be drawn is NaN; precipitation is never below zero.
struct Slot {
    int month = 1;
    int year = 0;
    int day = 1;
    bool joinsPrevious = false;  // a line runs on from the slot before: false at the start of the axis and where a
                                 // month follows one that is not the calendar's month before it
    double high = 0;
    double low = 0;
    double precipitation = 0;
    double barometer = 0;
    bool snow = false;  // the precipitation fell as snow
};

struct DayLabel {
    int slot = 0;
    std::string text;  // "10", or a month's abbreviation "Feb" where it starts on a joined axis
};

struct Timeline {
    std::string heading;      // "January 1992" when several months are drawn apart, empty otherwise
    std::vector<Slot> slots;  // every day of the month's calendar (more when the month holds more), days of the
                              // log or not; empty only for a request without months
    std::vector<std::vector<DayLabel>> labelLevels;  // label sets, coarsest first, each holding the one before it
};

// One timeline per month (Panels, or a single month) or one for all months in the order given (Joined). A request
// without months gives one timeline without slots.
std::vector<Timeline> Timelines(const ChartRequest& request);

// Where a label would stand: its left and right edge, in any unit.
using LabelExtent = std::function<std::pair<double, double>(const DayLabel&)>;
// The finest label set of `timeline` in which no two labels come closer than `gap`; when not even the coarsest
// fits, as many of the coarsest as fit, taken from the left.
std::vector<DayLabel> FittingLabels(const Timeline& timeline, const LabelExtent& extent, double gap);

}  // namespace nimbrel::chart
