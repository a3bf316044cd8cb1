#pragma once
// nimbrel-data score: the forecast journal verified against the weather log of the same folder.
#include <CLI/CLI.hpp>

namespace nimbrel::companion {

void AddScoreCommand(CLI::App& app);

}  // namespace nimbrel::companion
