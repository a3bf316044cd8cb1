#include "nimbrel-data/network/network_module.h"

#include <optional>
#include <string>

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/network/network_month.h"
#include "nimbrel-data/network/network_table.h"
#include "nimbrel-data/network/schema.h"

namespace nimbrel::companion::network {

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

}  // namespace nimbrel::companion::network
