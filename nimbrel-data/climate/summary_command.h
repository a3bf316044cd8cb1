#pragma once
// nimbrel-data summary: the monthly or the yearly climatological summary of the log.
#include <CLI/CLI.hpp>

namespace nimbrel::companion::climate {

void AddSummaryCommand(CLI::App& app);

}  // namespace nimbrel::companion::climate
