#pragma once
// nimbrel-data sun: sunrise, sunset, solar noon, day length and civil twilight for a day or a month at a place.
#include <CLI/CLI.hpp>

namespace nimbrel::companion {

void AddSunCommand(CLI::App& app);

}  // namespace nimbrel::companion
