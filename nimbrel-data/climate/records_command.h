#pragma once
// nimbrel-data records: the log's records, all-time and for each calendar month.
#include <CLI/CLI.hpp>

namespace nimbrel::companion::climate {

void AddRecordsCommand(CLI::App& app);

}  // namespace nimbrel::companion::climate
