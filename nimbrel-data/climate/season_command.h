#pragma once
// nimbrel-data season: the frost season, growing degree days and the longest dry and wet spells of a year.
#include <CLI/CLI.hpp>

namespace nimbrel::companion::climate {

void AddSeasonCommand(CLI::App& app);

}  // namespace nimbrel::companion::climate
