#pragma once
// nimbrel-data import: a month of days into the weather log, from a CSV file or a station logger's database.
#include <CLI/CLI.hpp>

namespace nimbrel::companion {

void AddImportCommand(CLI::App& app);

}  // namespace nimbrel::companion
