#include "nimbrel-data/network/month_upsert.h"

#include <string>

#include "nimbrel-data/network/day_row.h"

namespace nimbrel::companion::network {

namespace {

// The record's columns as compared: the readings by their bits, so that -0 is not taken for 0.
std::string Compared(std::string_view table) {
    std::string list;
    for (size_t i = 0; i < kRecordColumns; ++i) {
        const std::string column = std::string(table) + "." + std::string(kDayColumns[i].name);
        list += (list.empty() ? "" : ", ") + (kDayColumns[i].type == "real" ? "float4send(" + column + ")" : column);
    }
    return list;
}

std::string Upsert() {
    std::string columns, excluded;
    for (const DayColumn& column : kDayColumns) {
        columns += (columns.empty() ? "" : ", ") + std::string(column.name);
        excluded += (excluded.empty() ? "" : ", ") + ("EXCLUDED." + std::string(column.name));
    }
    return "INSERT INTO days AS d (" + DayColumnList() + ") SELECT " + DayColumnList() +
           " FROM nimbrel_incoming WHERE station = $1 AND date >= $2::date AND date < $2::date + interval '1 month'"
           " ON CONFLICT (station, date) DO UPDATE SET (" +
           columns + ") = (" + excluded + ") WHERE (" + Compared("d") + ") IS DISTINCT FROM (" + Compared("EXCLUDED") +
           ")";
}

}  // namespace

void LoadDays(Connection& db, const StationId& station, const std::vector<MonthOfDays>& months) {
    static const std::string copy = "COPY nimbrel_incoming (" + DayColumnList() + ") FROM STDIN";
    db.ExecScript(
        "CREATE TEMPORARY TABLE IF NOT EXISTS nimbrel_incoming (LIKE days INCLUDING INDEXES);"
        "TRUNCATE nimbrel_incoming");
    std::string rows;
    for (const MonthOfDays& month : months)
        for (const DatedDay& day : month.days) rows += CopyLine(station, day.date, day.record);
    db.CopyIn(copy, rows);
}

long UpsertMonth(Connection& db, const StationId& station, const MonthOfDays& month, bool durable) {
    static const std::string upsert = Upsert();
    Transaction transaction(db, durable);
    const long changed = db.Exec(upsert, {station.Text(), values::IsoDate({month.year, month.month, 1})}).Affected();
    transaction.Commit();
    return changed;
}

}  // namespace nimbrel::companion::network
