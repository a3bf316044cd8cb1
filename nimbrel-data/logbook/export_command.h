#pragma once
// nimbrel-data export: the days of the weather log's month files as CSV, JSON or NDJSON.
#include <CLI/CLI.hpp>

namespace nimbrel::companion {

void AddExportCommand(CLI::App& app);

}  // namespace nimbrel::companion
