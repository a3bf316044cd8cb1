#pragma once
// nimbrel-data site DIR: the weather log of the folder as a static web site in DIR, written again only where it
// changed.
#include <CLI/CLI.hpp>

namespace nimbrel::companion {

void AddSiteCommand(CLI::App& app);

}  // namespace nimbrel::companion
