#include "nimbrel-data/common/subcommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nimbrel::companion {
namespace {

void AddNothing(CLI::App&) {}

TEST(NeededSubcommands, TheOneNamedElseNoneForTheVersionElseAll) {
    const SubcommandEntry table[] = {
        {"sun", &AddNothing}, {"export", &AddNothing}, {"check", nullptr, "logbook", "Checks"}};
    const std::string all = "sun export check";
    struct Case {
        std::vector<const char*> args;
        std::string needed;
    };
    const Case cases[] = {
        {{"export", "--format", "json"}, "export"},
        {{"--version", "check"}, "check"},
        {{"sun", "export"}, "sun"},  // a later word is the subcommand's own
        {{"--version"}, ""},
        {{"--version", "--version"}, ""},
        {{}, all},  // a subcommand is required: said as before
        {{"--help"}, all},
        {{"--version", "--help"}, all},
        {{"-h"}, all},
        {{"EXPORT"}, all},  // unknown: said as before
        {{"expor"}, all},
        {{"-x"}, all},
    };
    for (const Case& c : cases) {
        const Needed found = NeededSubcommands(table, c.args);
        std::string needed;
        for (const SubcommandEntry& entry : found.entries)
            needed += (needed.empty() ? "" : " ") + std::string(entry.name);
        EXPECT_EQ(needed, c.needed) << (c.args.empty() ? "(nothing)" : c.args[0]);
        EXPECT_EQ(found.all, needed == all) << (c.args.empty() ? "(nothing)" : c.args[0]);
    }
}

}  // namespace
}  // namespace nimbrel::companion
