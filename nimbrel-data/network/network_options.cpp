#include "nimbrel-data/network/network_options.h"

namespace nimbrel::companion::network {

void AddDatabaseArgument(CLI::App& sub, std::optional<ConnectionSettings>& settings) {
    const CLI::Validator connection(
        [&settings](std::string& text) {
            std::string problem;
            settings = ConnectionSettings::Parse(text, problem);
            return problem;
        },
        "", "connection string");
    sub.add_option("URL", "The database: a PostgreSQL URL or key=value connection string")
        ->required()
        ->type_name("URL")
        ->check(connection);
}

CLI::Option* AddStationOption(CLI::App& sub, std::optional<StationId>& station, const std::string& description) {
    const CLI::Validator id(
        [&station](std::string& text) {
            std::string problem;
            station = StationId::Parse(text, problem);
            return problem;
        },
        "", "station id");
    return sub.add_option("--station", description)->type_name("ID")->check(id);
}

}  // namespace nimbrel::companion::network
