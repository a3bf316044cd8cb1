#include "nimbrel-data/network/network_month.h"

#include <charconv>

#include "nimbrel-data/network/schema.h"

namespace nimbrel::companion::network {

namespace {

std::optional<double> Number(const Result& rows, int row, int column) {
    if (rows.IsNull(row, column)) return std::nullopt;
    const std::string_view text = rows.Text(row, column);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// "3 4 17" -> {3, 4, 17}
std::vector<int> DayList(std::string_view text) {
    std::vector<int> days;
    while (!text.empty()) {
        int day = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), day);
        if (error != std::errc{}) break;
        days.push_back(day);
        text.remove_prefix(static_cast<size_t>(end - text.data()));
        if (!text.empty()) text.remove_prefix(1);
    }
    return days;
}

}  // namespace

std::vector<StationMonth> NetworkMonth(Connection& db, values::CivilDate month) {
    // The month's days are found by the index of days by date.
    static const std::string query =
        "WITH month AS (SELECT station, date, high_c, low_c, precipitation_mm FROM days"
        "  WHERE date >= $1::date AND date < $1::date + interval '1 month'),"
        " figures AS (SELECT station, " +
        std::string(kMonthFigures) +
        ", max(high_c) AS highest, min(low_c) AS lowest FROM month GROUP BY station)"
        " SELECT s.id, s.name, s.latitude, s.longitude, coalesce(f.days, 0), f.mean_high_c, f.mean_low_c, f.mean_c,"
        "  f.precipitation_mm, f.highest,"
        "  (SELECT string_agg(extract(day FROM m.date)::text, ' ' ORDER BY m.date) FROM month m"
        "    WHERE m.station = s.id AND m.high_c = f.highest),"
        "  f.lowest,"
        "  (SELECT string_agg(extract(day FROM m.date)::text, ' ' ORDER BY m.date) FROM month m"
        "    WHERE m.station = s.id AND m.low_c = f.lowest)"
        " FROM stations s LEFT JOIN figures f ON f.station = s.id ORDER BY s.id";
    const Result rows = db.Exec(query, {values::IsoDate({month.year, month.month, 1})});
    std::vector<StationMonth> stations;
    for (int r = 0; r < rows.Rows(); ++r) {
        StationMonth s;
        s.id = rows.Text(r, 0);
        if (!rows.IsNull(r, 1)) s.name = std::string(rows.Text(r, 1));
        s.latitude = Number(rows, r, 2), s.longitude = Number(rows, r, 3);
        s.days = static_cast<long>(Number(rows, r, 4).value_or(0));
        s.meanHigh = Number(rows, r, 5), s.meanLow = Number(rows, r, 6), s.mean = Number(rows, r, 7);
        s.precipitation = Number(rows, r, 8);
        if (const std::optional<double> v = Number(rows, r, 9)) s.highest = Extreme{*v, DayList(rows.Text(r, 10))};
        if (const std::optional<double> v = Number(rows, r, 11)) s.lowest = Extreme{*v, DayList(rows.Text(r, 12))};
        stations.push_back(std::move(s));
    }
    return stations;
}

}  // namespace nimbrel::companion::network
