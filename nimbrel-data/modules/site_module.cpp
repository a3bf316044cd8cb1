// The module "site": the static web site, its charts drawn as the chart's files are.
#include "nimbrel-data/modules/module_subcommands.h"
#include "nimbrel-data/site/site_command.h"

namespace {

using namespace nimbrel::companion;

constexpr SubcommandEntry kSubcommands[] = {{"site", &AddSiteCommand}};

}  // namespace

NIMBREL_DATA_SUBCOMMAND_MODULE("site", kSubcommands)
