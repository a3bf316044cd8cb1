#pragma once
// nimbrel-data site DIR: the weather log of the folder as a static web site in DIR, written again only where it
// changed.
#include <CLI/CLI.hpp>

namespace nimbrel::companion {

// Its line in the command's help, which the command shows without loading its module (nimbrel-data/modules/).
inline constexpr const char* kSiteHelp = "The weather log as a static web site, written again where it changed";

void AddSiteCommand(CLI::App& app);

}  // namespace nimbrel::companion
