#include "nimbrel-data/network/push_command.h"

#include <memory>
#include <string>

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/network/network_module.h"
#include "nimbrel-data/network/network_options.h"

namespace nimbrel::companion::network {

void AddPushCommand(CLI::App& app) {
    auto options = std::make_shared<PushOptions>();
    CLI::App* sub = app.add_subcommand("push", "The log's days into a PostgreSQL database, for a network of stations");
    sub->footer(std::string(kDatabaseHelp) +
                "\n"
                "Every month file of the folder is read and held to check's rules first: a\n"
                "damaged one is refused, and nothing is sent. Each month goes in one\n"
                "transaction; a day the database lacks is inserted, a day whose record changed\n"
                "is updated, and an unchanged day is not sent at all: a second push of an\n"
                "unchanged folder says \"0 days sent\". Days are never deleted without --prune.\n"
                "Files without a year, and records past the end of their month's calendar (a\n"
                "30th of February), are left out with a note. The schema is created on first use\n"
                "(see nimbrel-data(1) for its tables and views and the privileges a role needs).\n");
    AddDatabaseArgument(*sub, options->database);
    AddStationOption(*sub, options->station,
                     "The station's id: lower-case letters, digits and hyphens (default: made from NIMB.CFG's city "
                     "and state)");
    CLI::Option* name = sub->add_option("--name", options->name, "The station's name (default: NIMB.CFG's city "
                                                                "and state)");
    CLI::Option* latitude =
        sub->add_option("--lat", options->latitude, "The station's latitude, north positive (default: the place "
                                                    "stored by sun --save)")
            ->type_name("DEGREES");
    CLI::Option* longitude =
        sub->add_option("--lon", options->longitude, "The station's longitude, east positive")->type_name("DEGREES");
    latitude->needs(longitude);
    longitude->needs(latitude);
    AddFolderOption(*sub, options->folder);
    sub->add_flag("--prune", options->prune, "Delete the station's days that the folder no longer holds");
    sub->add_flag("--dry-run", options->dryRun, "Say how many days would be sent (and deleted), changing nothing");
    SetAction(*sub, [options, name, latitude](const Streams& io) {
        options->nameGiven = name->count() > 0;
        options->placeGiven = latitude->count() > 0;
        return LoadNetworkModule().push(*options, io);
    });
}

}  // namespace nimbrel::companion::network
