#pragma once
// nimbrel-data journal on|off: switches the program's forecast journal on (creating NIMBFCST.LOG, or renaming
// NIMBFCST.OFF back) or off (renaming NIMBFCST.LOG to NIMBFCST.OFF, its entries kept).
#include <CLI/CLI.hpp>

#include <filesystem>
#include <string>

namespace nimbrel::companion {

struct Switched {
    int status = 0;       // kSuccess, or kRefused
    std::string message;  // what was done, for standard output; or why nothing was, for standard error
};
// Switches the journal of `dir` on or off, and says what it did.
Switched SwitchJournal(const std::filesystem::path& dir, bool on);

void AddJournalCommand(CLI::App& app);

}  // namespace nimbrel::companion
