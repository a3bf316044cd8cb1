// The module "network": push, pull and network over libpq (nimbrel-data/network/network_module.h).
#include "nimbrel-data/modules/module.h"
#include "nimbrel-data/network/network_module.h"
#include "values/version.h"

using namespace nimbrel::companion;

extern "C" [[gnu::visibility("default")]] const modules::ModuleEntry* nimbrel_data_module_entry() {
    static const modules::ModuleEntry entry{nimbrel::values::kVersionText, "network",
                                            sizeof(network::NetworkModule), &network::LoadNetworkModule()};
    return &entry;
}
