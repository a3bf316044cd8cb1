// The network module's table as the code linked in: the tests', and the module's own (see network_module.h).
#include "nimbrel-data/network/network_module.h"

namespace nimbrel::companion::network {

const NetworkModule& LoadNetworkModule() {
    static constexpr NetworkModule code{&ConnectionSettings::Parse, &RunPush, &RunPull, &RunNetwork};
    return code;
}

}  // namespace nimbrel::companion::network
