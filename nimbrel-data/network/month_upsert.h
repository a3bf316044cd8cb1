#pragma once
// The days a push sends, into the database: all of them with one COPY into the session's temporary table, then a
// month at a time, each in one transaction, one upsert from that table that inserts a new day, updates a day whose
// record changed, and leaves an unchanged one alone.
//
//     LoadDays(db, station, plan.months);
//     for (const MonthOfDays& month : plan.months) sent += UpsertMonth(db, station, month, false);
#include <vector>

#include "nimbrel-data/network/connection.h"
#include "nimbrel-data/network/push_plan.h"
#include "nimbrel-data/network/station.h"

namespace nimbrel::companion::network {

// Puts the days of `months` into the session's temporary table (made on first use), in place of what it held.
void LoadDays(Connection& db, const StationId& station, const std::vector<MonthOfDays>& months);

// Moves `month`'s loaded days of `station` (whose row exists) into the table days, and commits; the days inserted
// or updated. With `durable` false the commit does not wait for the server's disk (see Transaction): a later
// durable commit on `db` makes it lasting. On failure the transaction is rolled back, whole, and DatabaseError is
// thrown.
long UpsertMonth(Connection& db, const StationId& station, const MonthOfDays& month, bool durable);

}  // namespace nimbrel::companion::network
