#include "nimbrel-data/modules/module_subcommands.h"

#include <string>
#include <string_view>

#include "nimbrel-data/modules/module.h"

namespace nimbrel::companion::modules {

void AddModuleSubcommand(CLI::App& app, const SubcommandEntry& entry, bool helpOnly) {
    if (helpOnly) {
        app.add_subcommand(entry.name, entry.help);
        return;
    }
    const SubcommandModule& code = LoadedModule<SubcommandModule>(entry.module);
    for (const SubcommandEntry& held : code.subcommands)
        if (std::string_view(held.name) == entry.name && held.add) return held.add(app);
    throw ModuleMissing("the module '" + std::string(entry.module) + "' holds no subcommand " + entry.name);
}

}  // namespace nimbrel::companion::modules
