#pragma once
// nimbrel-data push URL: the days of the log's folder into a PostgreSQL database, under a station's id.
//
// The folder is read and held to check's rules before anything is sent. Then, under a lock of the station that a
// second push of it waits for: the schema is created or upgraded, the station's row made or described anew, its
// days on the server read, and only the days the server lacks or holds another record for are sent, a month at a
// time in a transaction of its own (COPY into a temporary table, then one upsert). "N days sent" at the end counts
// the days inserted or updated; with --prune the station's days that the folder no longer holds are deleted, and
// --dry-run says how many days would be sent and deleted without changing anything.
#include <CLI/CLI.hpp>

namespace nimbrel::companion::network {

// Its line in the command's help, which the command shows without loading its module (nimbrel-data/modules/).
inline constexpr const char* kPushHelp = "The log's days into a PostgreSQL database, for a network of stations";

void AddPushCommand(CLI::App& app);

}  // namespace nimbrel::companion::network
