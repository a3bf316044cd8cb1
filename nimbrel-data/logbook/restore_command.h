#pragma once
// nimbrel-data restore: a backup put back into the weather log's folder, every checksum verified first.
#include <CLI/CLI.hpp>

namespace nimbrel::companion {

// Its line in the command's help, which the command shows without loading its module (nimbrel-data/modules/).
inline constexpr const char* kRestoreHelp = "A backup put back into the weather log's folder";

void AddRestoreCommand(CLI::App& app);

}  // namespace nimbrel::companion
