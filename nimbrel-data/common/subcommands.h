#pragma once
// The command's subcommands, each added to the command line by its own function, and the ones a start needs: the
// options of every subcommand take far longer to build than a run of most of them, so a command line that names a
// subcommand holds only that one. --help, an unknown word or no subcommand at all get every subcommand, so that the
// help lists them and a mistake is told as before.
#include <CLI/CLI.hpp>

#include <span>
#include <vector>

namespace nimbrel::companion {

using AddSubcommand = void (*)(CLI::App& app);

struct SubcommandEntry {
    const char* name;              // as its function adds it
    AddSubcommand add = nullptr;   // adds the subcommand, its options and its action
    const char* module = nullptr;  // else the module whose table of entries has the function
    const char* help = nullptr;    // and the subcommand's line in the command's help
};

struct Needed {
    std::vector<SubcommandEntry> entries;
    bool all = false;  // every subcommand, none of which runs: those of modules need only their help
};

// The entries of `table` that the command line `args` (the words after the command's name) needs: the one that its
// first word that is not an option names; none when it is nothing but --version; else all of them. The command's
// own options are flags (--help, --version), so the first other word is the subcommand's name.
Needed NeededSubcommands(std::span<const SubcommandEntry> table, std::span<const char* const> args);

}  // namespace nimbrel::companion
