#pragma once
// The code of push, pull and network that needs libpq, as the command loads it: the module "network"
// (nimbrel-data/modules/module.h). Their options are read by the command itself (push_command.cpp,
// pull_command.cpp, network_command.cpp), so that --help and a bad command line load nothing; a run, and the
// connection string's check, call into the module.
#include <optional>
#include <string>
#include <string_view>

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/network/connection_settings.h"
#include "nimbrel-data/network/station.h"
#include "values/civil_date.h"
#include "values/unit_system.h"

namespace nimbrel::companion::network {

struct PushOptions {
    std::optional<ConnectionSettings> database;
    std::optional<StationId> station;
    std::string name;
    bool nameGiven = false;
    double latitude = 0, longitude = 0;
    bool placeGiven = false;  // --lat and --lon
    std::string folder = ".";
    bool prune = false;
    bool dryRun = false;
};

struct PullOptions {
    std::optional<ConnectionSettings> database;
    std::optional<StationId> station;
    std::string dir;
    bool replace = false;
};

struct NetworkOptions {
    std::optional<ConnectionSettings> database;
    values::CivilDate month;
    std::optional<values::UnitSystem> units;  // metric when not given
    bool json = false;
};

// The runs, each with its options read (a database and, for pull, a station given): the exit status.
int RunPush(const PushOptions& options, const Streams& io);
int RunPull(const PullOptions& options, const Streams& io);
int RunNetwork(const NetworkOptions& options, const Streams& io);

struct NetworkModule {
    decltype(&ConnectionSettings::Parse) parseConnection;
    decltype(&RunPush) push;
    decltype(&RunPull) pull;
    decltype(&RunNetwork) network;
};

// The module's table: in the command loaded at the first call (throws modules::ModuleMissing when it cannot be),
// in the tests and the module itself the code linked in.
const NetworkModule& LoadNetworkModule();

}  // namespace nimbrel::companion::network
