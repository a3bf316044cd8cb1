#pragma once
// The reliability diagram of forecasts that state a chance of precipitation: for each chance stated, how often
// precipitation followed, against the diagonal of perfect reliability (a chance of 0.8 followed by precipitation
// 8 times in 10) and the horizontal line of climatology (the frequency over every forecast verified), which a
// forecaster without resolution would lie on. Each point is labelled with the forecasts it rests on. Drawn as text
// for a terminal or a pipe, and through cairo as SVG, PNG or PDF, from plain values.
#include <optional>
#include <string>
#include <vector>

#include "nimbrel-data/chart/file_chart.h"
#include "nimbrel-data/chart/text_chart.h"

namespace nimbrel::chart {

struct ReliabilityPoint {
    double probability = 0;  // the chance stated, 0 to 1
    int forecasts = 0;       // a chance never stated is not drawn
    int wet = 0;             // of them followed by precipitation
};

struct ReliabilityRequest {
    std::string title;  // UTF-8, shown as DisplayText shows it
    std::string note;   // a line under the title: what the diagram rests on
    std::vector<ReliabilityPoint> points;
    std::optional<double> climatology;  // 0 to 1; no line without it
};

// The diagram as UTF-8 lines, each ending in "\n", `options.rows` of them and none wider than `options.columns`
// (the sizes held to the text chart's limits); without colour not one escape byte.
std::string DrawReliabilityText(const ReliabilityRequest& request, const TextOptions& options);

// The diagram into `bytes` as SVG, PNG or PDF, as RenderChart draws the log's chart.
[[nodiscard]] std::optional<ChartError> RenderReliability(const ReliabilityRequest& request, const FileOptions& options,
                                                          std::string& bytes);

}  // namespace nimbrel::chart
