#include "nimbrel-data/network/server_days.h"

#include "nimbrel-data/network/day_row.h"

namespace nimbrel::companion::network {

std::vector<ServerDay> StationDays(Connection& db, const StationId& station) {
    static const std::string query = "SELECT to_char(date, 'YYYY-MM-DD'), " + RecordColumnList() +
                                     " FROM days WHERE station = $1 AND date BETWEEN '0001-01-01' AND '9999-12-31'"
                                     " ORDER BY date";
    const Result rows = db.Exec(query, {station.Text()});
    std::vector<ServerDay> days;
    days.reserve(static_cast<size_t>(rows.Rows()));
    for (int r = 0; r < rows.Rows(); ++r) {
        std::array<std::string_view, kRecordColumns> texts;
        for (size_t c = 0; c < kRecordColumns; ++c) texts[c] = rows.Text(r, static_cast<int>(c) + 1);
        ServerDay day;
        day.day.date = values::ParseDate(rows.Text(r, 0)).value_or(values::CivilDate{});
        if (const std::optional<weatherlog::DayRecord> record = RecordFromTexts(texts, day.problem))
            day.day.record = *record;
        days.push_back(std::move(day));
    }
    return days;
}

bool StationKnown(Connection& db, const StationId& station) {
    return db.Exec("SELECT 1 FROM stations WHERE id = $1", {station.Text()}).Rows() > 0;
}

}  // namespace nimbrel::companion::network
