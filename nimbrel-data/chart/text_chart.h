#pragma once
// The chart as text, for a terminal or a pipe: the high and low temperatures as two lines of Braille dots (the low
// one dotted, so that the two are told apart without colour), the precipitation as columns of block elements
// (U+2581 to U+2588) and that which fell as snow as columns of shade (U+2592, to the nearest whole cell), the
// barometer as a third panel on request; value axes labelled with their units above each panel, a time axis
// labelled with the days, a legend line naming the series and units, the title above all.
#include <string>

#include "nimbrel-data/chart/chart.h"

namespace nimbrel::chart {

struct TextOptions {
    int columns = 80;     // 80 to 1000; a size outside is taken as the nearest of the two
    int rows = 24;        // 24 to 500, likewise
    bool colour = false;  // ANSI SGR, 16 colours; without it the text holds not one escape byte
};

// The chart as UTF-8 lines, each ending in "\n", none wider than the columns: `rows` lines for one month or for
// months joined; for several months drawn apart, the title and legend, then `rows` - 2 lines for each month.
// Never fails: no days, one day, gaps, constant and huge values all draw.
std::string DrawText(const ChartRequest& request, const TextOptions& options);

}  // namespace nimbrel::chart
