// The module "network": push, pull and network, over libpq.
#include "nimbrel-data/modules/module_subcommands.h"
#include "nimbrel-data/network/network_command.h"
#include "nimbrel-data/network/pull_command.h"
#include "nimbrel-data/network/push_command.h"

namespace {

using namespace nimbrel::companion;

constexpr SubcommandEntry kSubcommands[] = {
    {"push", &network::AddPushCommand}, {"pull", &network::AddPullCommand}, {"network", &network::AddNetworkCommand}};

}  // namespace

NIMBREL_DATA_SUBCOMMAND_MODULE("network", kSubcommands)
