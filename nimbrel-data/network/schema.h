#pragma once
// The database's schema for the network's days, versioned: the table nimbrel_schema holds its version (readable by
// every role), and each version adds to the one before it.
//
//   version 1: stations (id, name, latitude, longitude, first_push, last_push) and days (station, date, every field
//              of the record, its unit system and its readings in metric units; primary key (station, date)),
//              with an index of days by date;
//   version 2: the views daily_metric (a row a station and day) and monthly_summary (a row a station and month).
//
// Tables and views go into the connection's current schema (the first of its search_path).
#include <optional>
#include <string_view>

#include "nimbrel-data/network/connection.h"

namespace nimbrel::companion::network {

inline constexpr int kSchemaVersion = 2;

// The version the database's schema is at; nothing when it has none.
std::optional<int> SchemaVersion(Connection& db);

// Makes the schema current: creates it in an empty database, or upgrades an older one, in one transaction under a
// lock that a concurrent push waits for. Throws DatabaseError when the schema is newer than this program's
// (nothing is changed then) or the role may not create it.
void EnsureSchema(Connection& db);

// For reading only: throws DatabaseError when the database has no schema, or one newer than this program's.
void RequireSchema(Connection& db);

// What one version adds: the statements that reach `version` (1 to kSchemaVersion) from the version before.
std::string_view UpgradeTo(int version);

// A month's figures as monthly_summary has them, by the rules of `summary`, over days grouped by station and month:
// days (the days recorded), mean_high_c and mean_low_c (the means of the days' highs and lows), mean_c (the mean of
// the days' means (high + low) / 2), precipitation_mm (the total).
inline constexpr std::string_view kMonthFigures =
    "count(*) AS days, avg(high_c) AS mean_high_c, avg(low_c) AS mean_low_c, avg((high_c + low_c) / 2) AS mean_c, "
    "sum(precipitation_mm) AS precipitation_mm";

// The two classes of advisory lock the program takes: the schema's (with key 0) and a station's (with the hash of
// its id).
inline constexpr int kSchemaLock = 0x4E494D42;   // "NIMB"
inline constexpr int kStationLock = 0x4E494D53;  // "NIMS"

}  // namespace nimbrel::companion::network
