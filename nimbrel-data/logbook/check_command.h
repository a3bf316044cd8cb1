#pragma once
// nimbrel-data check: the faults of the weather log's month files that the program itself never writes.
#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "nimbrel-data/logbook/month_files.h"

namespace nimbrel::companion {

void AddCheckCommand(CLI::App& app);

// The faults check finds in a month, each a line without the file's name ("day 3: wet bulb 48 above the dry bulb
// 47"); none for a sound month.
std::vector<std::string> MonthFindings(const LogMonth& month);

}  // namespace nimbrel::companion
