#include "nimbrel-data/logbook/station_days.h"

#include <sqlite3.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "console/number_format.h"
#include "log/records/day_checks.h"
#include "log/records/day_readings.h"
#include "log/records/month_naming.h"
#include "nimbrel-data/calc/reference_formulas.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/common/plain_file.h"
#include "nimbrel-data/logbook/day_columns.h"
#include "nimbrel-data/logbook/day_faults.h"
#include "nimbrel-data/sun/zone.h"
#include "values/civil_date.h"
#include "values/conversions.h"

namespace nimbrel::companion {

namespace {

using weatherlog::DayRecord;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// A query that went wrong, with SQLite's reason.
struct QueryFailure {
    std::string reason;
};

Statement Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw QueryFailure{sqlite3_errmsg(db)};
    return Statement(statement);
}

// Runs `statement`, handing each row to `row`.
template <typename Row>
void EachRow(sqlite3* db, sqlite3_stmt* statement, Row row) {
    for (int step; (step = sqlite3_step(statement)) != SQLITE_DONE;) {
        if (step != SQLITE_ROW) throw QueryFailure{sqlite3_errmsg(db)};
        row(statement);
    }
}

// The times a station's database may hold: the years -999 to 9999, as a month file can be kept for.
const double kEarliest = static_cast<double>(values::DaysFromCivil({weatherlog::kFirstYear, 1, 1})) * 86400;
const double kLatest = static_cast<double>(values::DaysFromCivil({weatherlog::kLastYear + 1, 1, 1})) * 86400 - 1;

// A cell that is not a number, as a message shows it: "TEXT 'hot'", "a BLOB of 4 bytes".
std::string CellText(sqlite3_stmt* s, int column) {
    if (sqlite3_column_type(s, column) == SQLITE_BLOB)
        return "a BLOB of " + std::to_string(sqlite3_column_bytes(s, column)) + " bytes";
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return "TEXT '" + Shortened(text == nullptr ? "" : text) + "'";
}

bool IsNumber(sqlite3_stmt* s, int column) {
    const int type = sqlite3_column_type(s, column);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// "1992-07-12", the local date; "1992-07-12 14:05", with the local time.
std::string DateText(double instant) {
    const values::CivilDate date = sun::ToLocal(instant).date;
    return IsoDate(date.year, date.month, date.day);
}
std::string TimeText(double instant) {
    const sun::LocalTime local = sun::ToLocal(instant);
    auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return DateText(instant) + " " + two(local.hour) + ":" + two(local.minute);
}

// The time of a row, column 0: a number of seconds within the years -999 to 9999.
double RowTime(sqlite3_stmt* s, const char* table) {
    if (!IsNumber(s, 0))
        throw QueryFailure{std::string(table) + ": a dateTime that is " +
                           (sqlite3_column_type(s, 0) == SQLITE_NULL ? std::string("NULL") : CellText(s, 0)) +
                           ", not a number"};
    const double time = sqlite3_column_double(s, 0);
    if (!(time >= kEarliest && time <= kLatest))
        throw QueryFailure{std::string(table) + ": dateTime " +
                           (sqlite3_column_type(s, 0) == SQLITE_INTEGER ? std::to_string(sqlite3_column_int64(s, 0))
                                                                        : Shortest(time)) +
                           " is outside the years -999 to 9999"};
    return time;
}

// A cell of the row at `time` that must be a number, or NULL (nothing).
std::optional<double> Real(sqlite3_stmt* s, int column, const char* table, double time) {
    if (sqlite3_column_type(s, column) == SQLITE_NULL) return std::nullopt;
    if (!IsNumber(s, column))
        throw QueryFailure{std::string(table) + ": " + sqlite3_column_name(s, column) + " at " + TimeText(time) +
                           " is " + CellText(s, column) + ", not a number (INTEGER or REAL)"};
    return sqlite3_column_double(s, column);
}

constexpr const char* kTables[] = {"archive", "archive_day_outTemp", "archive_day_barometer", "archive_day_rain"};

struct Summary {
    std::optional<double> low, high, barometer, rain;
    std::optional<double> barometerRow, rainRow;  // the times of the rows, when there are rows
};

struct Reading {
    int distance = 0;  // minutes from the chosen hour
    double temperature = 0, humidity = 0;
};

// The database's unit system: the one usUnits of every reading.
values::UnitSystem DatabaseUnits(sqlite3* db, int& usUnits) {
    Statement units = Prepare(db, "SELECT MIN(dateTime), usUnits FROM archive GROUP BY usUnits");
    std::set<int> found;
    EachRow(db, units.get(), [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 1) != SQLITE_INTEGER)
            throw QueryFailure{"archive: usUnits at " + TimeText(RowTime(s, "archive")) + " is " +
                               (sqlite3_column_type(s, 1) == SQLITE_NULL ? std::string("NULL") : CellText(s, 1)) +
                               ", not a whole number"};
        found.insert(sqlite3_column_int(s, 1));
    });
    if (found.empty()) throw QueryFailure{"the archive table holds no readings, and so no unit system"};
    if (found.size() > 1)
        throw QueryFailure{"the archive table mixes unit systems (usUnits " + std::to_string(*found.begin()) + " and " +
                           std::to_string(*found.rbegin()) + ")"};
    usUnits = *found.begin();
    if (usUnits == 1) return values::UnitSystem::American;
    if (usUnits == 16 || usUnits == 17) return values::UnitSystem::Metric;
    throw QueryFailure{"usUnits " + std::to_string(usUnits) + " is no unit system known here (1, 16 or 17)"};
}

// The summaries of the month's days, by day of the month: one row of each table a day.
std::map<int, Summary> Summaries(sqlite3* db, const StationRequest& request) {
    std::map<int, Summary> days;
    std::map<int, double> tempRows;  // the time of each day's row of archive_day_outTemp
    auto dayOf = [&](double time) -> int {
        const values::CivilDate date = sun::ToLocal(time).date;
        return date.year == request.year && date.month == request.month ? date.day : 0;
    };
    auto twice = [&](const char* table, double first, double second) {
        return QueryFailure{std::string(table) + ": two rows for " + DateText(first) + " (dateTime " + Shortest(first) +
                            " and " + Shortest(second) + ")"};
    };
    Statement temps = Prepare(db, "SELECT dateTime, min, max FROM archive_day_outTemp");
    EachRow(db, temps.get(), [&](sqlite3_stmt* s) {
        const double time = RowTime(s, "archive_day_outTemp");
        const int day = dayOf(time);
        if (day == 0) return;
        if (const auto [at, first] = tempRows.emplace(day, time); !first)
            throw twice("archive_day_outTemp", at->second, time);
        days[day].low = Real(s, 1, "archive_day_outTemp", time);
        days[day].high = Real(s, 2, "archive_day_outTemp", time);
    });
    Statement barometer = Prepare(db, "SELECT dateTime, sum, count FROM archive_day_barometer");
    EachRow(db, barometer.get(), [&](sqlite3_stmt* s) {
        const double time = RowTime(s, "archive_day_barometer");
        const auto day = days.find(dayOf(time));
        if (day == days.end()) return;
        if (day->second.barometerRow) throw twice("archive_day_barometer", *day->second.barometerRow, time);
        day->second.barometerRow = time;
        const std::optional<double> sum = Real(s, 1, "archive_day_barometer", time);
        const std::optional<double> count = Real(s, 2, "archive_day_barometer", time);
        if (sum && count && *count > 0) day->second.barometer = *sum / *count;
    });
    Statement rain = Prepare(db, "SELECT dateTime, sum FROM archive_day_rain");
    EachRow(db, rain.get(), [&](sqlite3_stmt* s) {
        const double time = RowTime(s, "archive_day_rain");
        const auto day = days.find(dayOf(time));
        if (day == days.end()) return;
        if (day->second.rainRow) throw twice("archive_day_rain", *day->second.rainRow, time);
        day->second.rainRow = time;
        day->second.rain = Real(s, 1, "archive_day_rain", time);
    });
    return days;
}

// The reading of each day of the month nearest the chosen hour, within two hours of it; of two as near, the
// earlier.
std::map<int, Reading> HourReadings(sqlite3* db, const StationRequest& request) {
    constexpr int kMostMinutes = 120;
    const values::CivilDate first{request.year, request.month, 1};
    const values::CivilDate last{request.year, request.month, values::DaysInMonth(request.year, request.month)};
    Statement archive = Prepare(db,
                                "SELECT dateTime, outTemp, outHumidity FROM archive WHERE dateTime BETWEEN ? AND ? "
                                "AND outTemp IS NOT NULL AND outHumidity IS NOT NULL ORDER BY dateTime");
    sqlite3_bind_double(archive.get(), 1, sun::LocalNoon(first) - 36 * 3600.0);
    sqlite3_bind_double(archive.get(), 2, sun::LocalNoon(last) + 36 * 3600.0);
    std::map<int, Reading> readings;
    EachRow(db, archive.get(), [&](sqlite3_stmt* s) {
        const double time = RowTime(s, "archive");
        const sun::LocalTime local = sun::ToLocal(time);
        if (local.date.year != request.year || local.date.month != request.month) return;
        const int distance = std::abs(local.hour * 60 + local.minute - request.hour * 60);
        const auto found = readings.find(local.date.day);
        if (distance > kMostMinutes || (found != readings.end() && found->second.distance <= distance)) return;
        readings[local.date.day] = {distance, *Real(s, 1, "archive", time), *Real(s, 2, "archive", time)};
    });
    return readings;
}

// The day's record in the records' unit system. Without one, `unmade` says what the database lacks for it, or
// `refused` what the day entry would not take.
std::optional<DayRecord> RecordOf(const Summary& summary, const Reading* reading, const StationRequest& request,
                                  values::UnitSystem stored, int usUnits, std::vector<std::string>& unmade,
                                  std::vector<std::string>& refused) {
    if (!summary.low || !summary.high) unmade.push_back("no low and high of outTemp in archive_day_outTemp");
    if (!summary.barometer)
        unmade.push_back(summary.barometerRow ? "no barometer readings (a count of 0)"
                                              : "no row in archive_day_barometer");
    if (!summary.rain) unmade.push_back(summary.rainRow ? "no rain sum" : "no row in archive_day_rain");
    if (!reading)
        unmade.push_back("no reading of outTemp and outHumidity within two hours of " + std::to_string(request.hour) +
                         ":00");
    if (!unmade.empty()) return std::nullopt;

    // The readings in the database's units, then in the records'.
    weatherlog::Readings r;
    r.high = *summary.high, r.low = *summary.low, r.barometer = *summary.barometer;
    r.dryBulb = reading->temperature;
    const double dryC = stored == values::UnitSystem::Metric ? r.dryBulb : values::CelsiusFromFahrenheit(r.dryBulb);
    const double wetC = calc::WetBulbStull(dryC, reading->humidity);
    r.wetBulb = stored == values::UnitSystem::Metric ? wetC : values::FahrenheitFromCelsius(wetC);
    r.precipitation = usUnits == 16 ? *summary.rain * 10 : *summary.rain;  // cm of METRIC to mm
    const values::UnitSystem into = request.into.value_or(stored);
    r = weatherlog::Converted(r, stored, into);

    // Stored as the day entry stores what is typed: whole degrees rounded, halves to even.
    auto whole = [&](double value, const char* what) -> int16_t {
        if (const std::optional<int16_t> rounded = console::WholeNumber(value)) return *rounded;
        refused.push_back(std::string(what) + " " + Shortest(value) + " does not fit a whole number");
        return 0;
    };
    DayRecord d;
    d.highTemp = whole(r.high, "high");
    d.lowTemp = whole(r.low, "low");
    d.barometer = static_cast<float>(r.barometer);
    d.dryBulb = whole(r.dryBulb, "dry bulb");
    d.wetBulb = std::min(whole(r.wetBulb, "wet bulb"), d.dryBulb);  // the fit can pass the air near saturation
    d.precipitation = static_cast<float>(r.precipitation);
    d.snow = 'N';
    d.cloudCover = request.cloudCover;
    if (!refused.empty()) return std::nullopt;
    for (weatherlog::DayFault fault : weatherlog::FaultsOf(d)) refused.push_back(FaultText(fault, d));
    if (refused.empty() && weatherlog::UnitSystemOf(d) != into)
        refused.push_back("barometer " + ValueText(d.barometer) + " is read as " +
                          std::string(values::UnitName(weatherlog::UnitSystemOf(d))) + ", but the day is " +
                          std::string(values::UnitName(into)));
    if (!refused.empty()) return std::nullopt;
    return d;
}

}  // namespace

StationDays DaysFromStation(const StationRequest& request) {
    StationDays result;
    // SQLite would wait at the open of a pipe; only a plain file is opened.
    if (const PathKind kind = KindOf(request.path); kind != PathKind::Plain) {
        result.problem = kind == PathKind::Missing ? "no such file" : KindProblem(kind, "database");
        return result;
    }
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(request.path.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    Database db(opened);
    if (status != SQLITE_OK) {
        result.problem = db ? sqlite3_errmsg(db.get()) : "cannot be opened";
        return result;
    }
    try {
        std::set<std::string> tables;
        Statement list = Prepare(db.get(), "SELECT name FROM sqlite_master WHERE type = 'table'");
        EachRow(db.get(), list.get(),
                [&](sqlite3_stmt* s) { tables.insert(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))); });
        for (const char* table : kTables)
            if (!tables.count(table))
                throw QueryFailure{std::string("no table ") + table + ": not a station logger's database"};
        int usUnits = 0;
        const values::UnitSystem stored = DatabaseUnits(db.get(), usUnits);
        const std::map<int, Reading> readings = HourReadings(db.get(), request);
        result.month.month = {request.month, static_cast<int16_t>(request.year), weatherlog::Naming::Current};
        for (const auto& [day, summary] : Summaries(db.get(), request)) {
            const std::string date = IsoDate(request.year, request.month, day);
            const auto reading = readings.find(day);
            std::vector<std::string> unmade, refused;
            const Reading* near = reading == readings.end() ? nullptr : &reading->second;
            const std::optional<DayRecord> record = RecordOf(summary, near, request, stored, usUnits, unmade, refused);
            if (record) {
                result.month.days.push_back({day, *record, 0, date});
                for (const std::string& doubt : DoubtsOf(*record))
                    result.warnings.push_back(date + ": " + doubt + ": stored as it is, as the day entry stores it");
            }
            for (const std::string& reason : refused) result.refusals.push_back(date + ": " + reason);
            for (const std::string& reason : unmade)
                result.month.unmade[day] += (result.month.unmade[day].empty() ? "" : "; ") + reason;
        }
    } catch (const QueryFailure& failure) {
        result.problem = failure.reason;
    }
    return result;
}

}  // namespace nimbrel::companion
