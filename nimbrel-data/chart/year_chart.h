#pragma once
// The chart of a year's twelve months against their normals, drawn with cairo as SVG: the month's mean temperature
// as a line with a marker on each month and its normal as a dashed line; the month's precipitation as columns and
// its normal as a dark bar across each. A month or a normal that is missing is left out of its series.
#include <array>
#include <optional>
#include <string>

#include "nimbrel-data/chart/chart.h"
#include "nimbrel-data/chart/file_chart.h"

namespace nimbrel::chart {

struct MonthAgainstNormal {
    std::optional<double> value;   // the month's, in the chart's units
    std::optional<double> normal;  // its calendar month's normal
};

struct YearChartRequest {
    std::string title;  // UTF-8; control characters and invalid bytes are shown as U+FFFD
    values::UnitSystem units = values::UnitSystem::American;
    std::array<MonthAgainstNormal, 12> mean;           // January first
    std::array<MonthAgainstNormal, 12> precipitation;  // the month's total
};

// Draws the chart as SVG of `size` into `bytes` (replacing what they held); the same request gives the same bytes.
// On failure (a size out of range, cairo failing) says why and leaves `bytes` empty.
[[nodiscard]] std::optional<ChartError> RenderYearChart(const YearChartRequest& request, PixelSize size,
                                                        std::string& bytes);

}  // namespace nimbrel::chart
