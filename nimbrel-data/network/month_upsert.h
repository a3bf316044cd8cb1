#pragma once
// A month's days into the database in one transaction: COPY into the session's temporary table, then one upsert
// from it that inserts a new day, updates a day whose record changed, and leaves an unchanged one alone.
#include <vector>

#include "nimbrel-data/network/connection.h"
#include "nimbrel-data/network/push_plan.h"
#include "nimbrel-data/network/station.h"

namespace nimbrel::companion::network {

// Sends `month`'s days of `station` (whose row exists) and commits; the days inserted or updated. With `durable`
// false the commit does not wait for the server's disk (see Transaction): a later durable commit on `db` makes it
// lasting. On failure the transaction is rolled back, whole, and DatabaseError is thrown.
long UpsertMonth(Connection& db, const StationId& station, const MonthOfDays& month, bool durable);

}  // namespace nimbrel::companion::network
