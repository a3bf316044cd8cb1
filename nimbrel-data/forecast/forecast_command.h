#pragma once
// nimbrel-data forecast: the program's forecast rules from readings given as options, without the screens.
#include <CLI/CLI.hpp>

namespace nimbrel::companion {

void AddForecastCommand(CLI::App& app);

}  // namespace nimbrel::companion
