// The command's tables of its modules, each loaded at its first call (module.h); the tests link the code instead.
#include "nimbrel-data/modules/module.h"
#include "nimbrel-data/network/network_module.h"

namespace nimbrel::companion {

const network::NetworkModule& network::LoadNetworkModule() {
    static const NetworkModule& code = modules::LoadedModule<NetworkModule>("network");
    return code;
}

}  // namespace nimbrel::companion
