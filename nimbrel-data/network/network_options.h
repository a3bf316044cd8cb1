#pragma once
// The command-line arguments push, pull and network share, read into their types: the database's connection
// string (refused with a password in it) and a station's id.
#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "nimbrel-data/network/connection_settings.h"
#include "nimbrel-data/network/station.h"

namespace nimbrel::companion::network {

// The positional URL: the connection string, as libpq takes it, read into `settings`.
void AddDatabaseArgument(CLI::App& sub, std::optional<ConnectionSettings>& settings);

// --station ID, read into `station`.
CLI::Option* AddStationOption(CLI::App& sub, std::optional<StationId>& station, const std::string& description);

// The footer's paragraph on the connection string and the password.
inline constexpr const char* kDatabaseHelp =
    "URL is a PostgreSQL connection string as libpq takes it: a URL\n"
    "(postgresql://observer@db.example.org/weather?sslmode=verify-full) or key=value\n"
    "words (\"host=db.example.org dbname=weather user=observer\"). It may not hold a\n"
    "password: libpq takes it from PGPASSWORD or the password file (PGPASSFILE, else\n"
    "~/.pgpass). TLS is libpq's sslmode.\n";

}  // namespace nimbrel::companion::network
