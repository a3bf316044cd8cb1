#pragma once
// nimbrel-data check: the faults of the weather log's month files that the program itself never writes.
#include <CLI/CLI.hpp>

namespace nimbrel::companion {

void AddCheckCommand(CLI::App& app);

}  // namespace nimbrel::companion
