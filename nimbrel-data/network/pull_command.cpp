#include "nimbrel-data/network/pull_command.h"

#include <memory>
#include <string>

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/network/network_module.h"
#include "nimbrel-data/network/network_options.h"

namespace nimbrel::companion::network {

void AddPullCommand(CLI::App& app) {
    auto options = std::make_shared<PullOptions>();
    CLI::App* sub = app.add_subcommand("pull", "A station's days from a PostgreSQL database as month files");
    sub->footer(std::string(kDatabaseHelp) +
                "\n"
                "Writes a month file (NIM-YYYY.MMM) for each month the station has days of, each\n"
                "record as it was pushed, byte for byte. DIR is made when missing; one that holds\n"
                "month files is refused unless --replace. A month whose days do not run from the\n"
                "1st without a gap cannot be a month file: then nothing is written.\n");
    AddDatabaseArgument(*sub, options->database);
    AddStationOption(*sub, options->station, "The station whose days are pulled")->required();
    sub->add_option("DIR", options->dir, "The folder to write the month files into")->required()->type_name("DIR");
    sub->add_flag("--replace", options->replace, "Write over the month files of the months pulled");
    SetAction(*sub, [options](const Streams& io) { return LoadNetworkModule().pull(*options, io); });
}

}  // namespace nimbrel::companion::network
