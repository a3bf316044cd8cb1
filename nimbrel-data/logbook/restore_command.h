#pragma once
// nimbrel-data restore: a backup put back into the weather log's folder, every checksum verified first.
#include <CLI/CLI.hpp>

namespace nimbrel::companion {

void AddRestoreCommand(CLI::App& app);

}  // namespace nimbrel::companion
