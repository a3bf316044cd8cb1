#pragma once
// nimbrel-data network URL --month YYYY-MM: every station of the database with its figures for the month (days
// recorded, mean high and low, mean, precipitation, highest and lowest with their days), as text or --json.
#include <CLI/CLI.hpp>

namespace nimbrel::companion::network {

void AddNetworkCommand(CLI::App& app);

}  // namespace nimbrel::companion::network
