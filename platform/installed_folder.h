#pragma once
// Where the files delivered with the program were installed: share/nimbrel beside the bin/ folder that holds the
// running executable (as /proc/self/exe names it, symbolic links resolved), so that an install under any prefix
// finds its own. Empty when the executable cannot be named.
#include <filesystem>

namespace nimbrel::platform {

std::filesystem::path InstalledFolder();

}  // namespace nimbrel::platform
