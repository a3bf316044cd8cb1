#pragma once
// The value axes of a chart's three panels, on one scale for all its months, so that months drawn apart compare at
// a glance.
#include <string>
#include <vector>

#include "nimbrel-data/chart/chart.h"
#include "nimbrel-data/chart/timeline.h"
#include "nimbrel-data/chart/value_axis.h"

namespace nimbrel::chart {

struct ChartAxes {
    ValueAxis temperature;    // the high and the low together
    ValueAxis precipitation;  // from zero
    ValueAxis barometer;
};

// The axes over every slot of `timelines`, with about the given number of steps each.
ChartAxes MakeChartAxes(const std::vector<Timeline>& timelines, int temperatureSteps, int precipitationSteps,
                        int barometerSteps);

// Every text that stands left of the panels drawn for `request`: the tick labels, so that the room for them can be
// measured. (Each panel's unit stands above its left edge, apart from them.)
std::vector<std::string> LeftAxisTexts(const ChartAxes& axes, const ChartRequest& request);

}  // namespace nimbrel::chart
