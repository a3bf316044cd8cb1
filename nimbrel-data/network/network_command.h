#pragma once
// nimbrel-data network URL --month YYYY-MM: every station of the database with its figures for the month (days
// recorded, mean high and low, mean, precipitation, highest and lowest with their days), as text or --json.
#include <CLI/CLI.hpp>

namespace nimbrel::companion::network {

// Its line in the command's help, which the command shows without loading its module (nimbrel-data/modules/).
inline constexpr const char* kNetworkHelp = "Every station of a PostgreSQL database for one month";

void AddNetworkCommand(CLI::App& app);

}  // namespace nimbrel::companion::network
