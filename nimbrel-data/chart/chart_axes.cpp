#include "nimbrel-data/chart/chart_axes.h"

namespace nimbrel::chart {

ChartAxes MakeChartAxes(const std::vector<Timeline>& timelines, int temperatureSteps, int precipitationSteps,
                        int barometerSteps) {
    std::vector<double> temperatures, precipitation, barometer;
    for (const Timeline& timeline : timelines)
        for (const Slot& slot : timeline.slots) {
            temperatures.push_back(slot.high);
            temperatures.push_back(slot.low);
            precipitation.push_back(slot.precipitation);
            barometer.push_back(slot.barometer);
        }
    return {MakeValueAxis(temperatures, temperatureSteps, false),
            MakeValueAxis(precipitation, precipitationSteps, true), MakeValueAxis(barometer, barometerSteps, false)};
}

std::vector<std::string> LeftAxisTexts(const ChartAxes& axes, const ChartRequest& request) {
    std::vector<std::string> texts;
    auto add = [&](const ValueAxis& axis) {
        for (double tick : axis.ticks) texts.push_back(TickLabel(axis, tick));
    };
    add(axes.temperature);
    add(axes.precipitation);
    if (request.barometer) add(axes.barometer);
    return texts;
}

}  // namespace nimbrel::chart
