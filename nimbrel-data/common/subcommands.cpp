#include "nimbrel-data/common/subcommands.h"

#include <algorithm>
#include <string_view>

namespace nimbrel::companion {

Needed NeededSubcommands(std::span<const SubcommandEntry> table, std::span<const char* const> args) {
    const auto word = std::find_if(args.begin(), args.end(), [](const char* arg) { return arg[0] != '-'; });
    if (word != args.end()) {
        const auto named = std::find_if(table.begin(), table.end(), [&](const SubcommandEntry& entry) {
            return std::string_view(entry.name) == *word;
        });
        if (named != table.end()) return {{*named}};
    } else if (!args.empty() && std::all_of(args.begin(), args.end(),
                                            [](const char* arg) { return std::string_view(arg) == "--version"; })) {
        return {};
    }
    return {{table.begin(), table.end()}, true};
}

}  // namespace nimbrel::companion
