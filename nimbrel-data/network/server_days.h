#pragma once
// The days the database holds for a station, read back as records.
#include <string>
#include <vector>

#include "nimbrel-data/network/connection.h"
#include "nimbrel-data/network/push_plan.h"
#include "nimbrel-data/network/station.h"

namespace nimbrel::companion::network {

struct ServerDay {
    DatedDay day;
    // Why its row is no record the program could hold (a table changed by hand: "its snow 'é' is no value of a
    // day's record"), or "".
    std::string problem;
};

// The station's days of the years 1 to 9999, in date order.
std::vector<ServerDay> StationDays(Connection& db, const StationId& station);

// Whether the database has a row for the station.
bool StationKnown(Connection& db, const StationId& station);

}  // namespace nimbrel::companion::network
