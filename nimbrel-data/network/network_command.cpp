#include "nimbrel-data/network/network_command.h"

#include <memory>
#include <optional>
#include <string>

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/network/network_month.h"
#include "nimbrel-data/network/network_options.h"
#include "nimbrel-data/network/network_table.h"
#include "nimbrel-data/network/schema.h"

namespace nimbrel::companion::network {

namespace {

struct NetworkOptions {
    std::optional<ConnectionSettings> database;
    values::CivilDate month;
    std::optional<values::UnitSystem> units;  // metric when not given
    bool json = false;
};

int RunNetwork(const NetworkOptions& options, const Streams& io) {
    std::vector<StationMonth> stations;
    try {
        Connection db = Connection::Open(*options.database);
        RequireSchema(db);
        stations = NetworkMonth(db, options.month);
    } catch (const DatabaseError& e) {
        Complain(io, "network: " + std::string(e.what()));
        return kRefused;
    }
    const values::UnitSystem units = options.units.value_or(values::UnitSystem::Metric);
    if (options.json)
        io.out << NetworkJson(stations, options.month, units)
                      .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
               << '\n';
    else io.out << NetworkText(stations, options.month, units);
    return kSuccess;
}

}  // namespace

void AddNetworkCommand(CLI::App& app) {
    auto options = std::make_shared<NetworkOptions>();
    CLI::App* sub = app.add_subcommand("network", kNetworkHelp);
    sub->footer(std::string(kDatabaseHelp) +
                "\n"
                "For each station: the days recorded in the month, the means of the highs, of\n"
                "the lows and of the days' means ((high + low) / 2), the precipitation total, and\n"
                "the highest high and the lowest low with the days they fell on (every day of a\n"
                "tie), computed as the view monthly_summary computes them. A station without days\n"
                "in the month is listed with 0 days.\n");
    AddDatabaseArgument(*sub, options->database);
    const CLI::Validator month(
        [options](std::string& text) {
            const std::optional<values::CivilDate> parsed = values::ParseMonth(text);
            if (parsed) options->month = *parsed;
            return parsed ? std::string() : "is not a month: YYYY-MM, such as 1992-01";
        },
        "", "month");
    sub->add_option("--month", "The month, YYYY-MM")->required()->type_name("YYYY-MM")->check(month);
    AddUnitsOption(*sub, options->units, "metric (the default: as the database holds them) or american");
    sub->add_flag("--json", options->json, "One JSON document, numbers unrounded");
    SetAction(*sub, [options](const Streams& io) { return RunNetwork(*options, io); });
}

}  // namespace nimbrel::companion::network
