#pragma once
// nimbrel-data backup: the weather log's files copied into a dated folder or tar archive, with a manifest.
#include <CLI/CLI.hpp>

namespace nimbrel::companion {

// Its line in the command's help, which the command shows without loading its module (nimbrel-data/modules/).
inline constexpr const char* kBackupHelp = "The weather log's files copied into a dated folder or tar archive";

void AddBackupCommand(CLI::App& app);

}  // namespace nimbrel::companion
