#pragma once
// nimbrel-data import: a month of days into the weather log, from a CSV file or a station logger's database.
#include <CLI/CLI.hpp>

namespace nimbrel::companion {

// Its line in the command's help, which the command shows without loading its module (nimbrel-data/modules/).
inline constexpr const char* kImportHelp = "Days into the weather log, from a CSV file or a station's database";

void AddImportCommand(CLI::App& app);

}  // namespace nimbrel::companion
