#pragma once
// The subcommands that modules hold (module.h): a module's table is its subcommands' entries, each with the
// function that adds it, its options and its action; the command adds one from its module only when a run needs it.
#include <span>

#include "nimbrel-data/common/subcommands.h"
#include "nimbrel-data/modules/module.h"

namespace nimbrel::companion::modules {

struct SubcommandModule {
    std::span<const SubcommandEntry> subcommands;
};

// Adds the subcommand `entry` (one of a module) to `app`: with only its name and help when `helpOnly`, else from
// its module, loaded now. Throws ModuleMissing when the module cannot be loaded or does not hold it.
void AddModuleSubcommand(CLI::App& app, const SubcommandEntry& entry, bool helpOnly);

}  // namespace nimbrel::companion::modules

// Defines the entry of the module `name` whose table is the SubcommandEntry array `subcommands`.
#define NIMBREL_DATA_SUBCOMMAND_MODULE(name, subcommands)                           \
    namespace {                                                                     \
    const ::nimbrel::companion::modules::SubcommandModule kModuleCode{subcommands}; \
    }                                                                               \
    NIMBREL_DATA_MODULE(name, ::nimbrel::companion::modules::SubcommandModule, kModuleCode)
