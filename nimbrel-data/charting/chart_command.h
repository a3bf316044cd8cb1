#pragma once
// nimbrel-data chart: months of the weather log drawn as a chart, as text on standard output or to SVG, PNG or PDF
// files, or printed.
#include <CLI/CLI.hpp>

namespace nimbrel::companion {

void AddChartCommand(CLI::App& app);

}  // namespace nimbrel::companion
