#pragma once
// nimbrel-data backup: the weather log's files copied into a dated folder or tar archive, with a manifest.
#include <CLI/CLI.hpp>

namespace nimbrel::companion {

void AddBackupCommand(CLI::App& app);

}  // namespace nimbrel::companion
