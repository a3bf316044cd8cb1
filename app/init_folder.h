#pragma once
// `nimbrel --init`: a folder made ready for the program's first start, without a terminal. The folder is made
// (with the folders above it) when missing, and the starter NIMB.CFG (location/location_file.h) is written into it
// whole (posix::WriteWholeFile: a temporary file beside it, synced, then linked into its place, and the folder
// synced). A NIMB.CFG that is there already, in any letter case, is never touched.
#include <filesystem>
#include <string>

namespace nimbrel::app {

struct InitOutcome {
    bool written = false;
    std::string message;  // what was done, for standard output, or why not, for one line on standard error
};

InitOutcome InitFolder(const std::filesystem::path& folder);

}  // namespace nimbrel::app
