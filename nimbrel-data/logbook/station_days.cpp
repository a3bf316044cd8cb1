#include "nimbrel-data/logbook/station_days.h"

#include <sqlite3.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "console/number_format.h"
#include "log/records/day_checks.h"
#include "log/records/day_readings.h"
#include "nimbrel-data/calc/reference_formulas.h"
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

std::optional<double> Real(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) == SQLITE_NULL) return std::nullopt;
    return sqlite3_column_double(statement, column);
}

constexpr const char* kTables[] = {"archive", "archive_day_outTemp", "archive_day_barometer", "archive_day_rain"};

struct Summary {
    std::optional<double> low, high, barometer, rain;
    bool barometerRow = false, rainRow = false;
};

struct Reading {
    int distance = 0;  // minutes from the chosen hour
    double temperature = 0, humidity = 0;
};

// The database's unit system: the one usUnits of every reading.
values::UnitSystem DatabaseUnits(sqlite3* db, int& usUnits) {
    Statement units = Prepare(db, "SELECT DISTINCT usUnits FROM archive");
    std::set<int> found;
    EachRow(db, units.get(), [&](sqlite3_stmt* s) { found.insert(sqlite3_column_int(s, 0)); });
    if (found.empty()) throw QueryFailure{"the archive table holds no readings, and so no unit system"};
    if (found.size() > 1)
        throw QueryFailure{"the archive table mixes unit systems (usUnits " + std::to_string(*found.begin()) + " and " +
                           std::to_string(*found.rbegin()) + ")"};
    usUnits = *found.begin();
    if (usUnits == 1) return values::UnitSystem::American;
    if (usUnits == 16 || usUnits == 17) return values::UnitSystem::Metric;
    throw QueryFailure{"usUnits " + std::to_string(usUnits) + " is no unit system known here (1, 16 or 17)"};
}

// The summaries of the month's days, by day of the month.
std::map<int, Summary> Summaries(sqlite3* db, const StationRequest& request) {
    std::map<int, Summary> days;
    auto inMonth = [&](sqlite3_stmt* s) -> int {
        const values::CivilDate date = sun::ToLocal(sqlite3_column_double(s, 0)).date;
        return date.year == request.year && date.month == request.month ? date.day : 0;
    };
    Statement temps = Prepare(db, "SELECT dateTime, min, max FROM archive_day_outTemp");
    EachRow(db, temps.get(), [&](sqlite3_stmt* s) {
        if (const int day = inMonth(s)) {
            days[day].low = Real(s, 1);
            days[day].high = Real(s, 2);
        }
    });
    Statement barometer = Prepare(db, "SELECT dateTime, sum, count FROM archive_day_barometer");
    EachRow(db, barometer.get(), [&](sqlite3_stmt* s) {
        const auto day = days.find(inMonth(s));
        if (day == days.end()) return;
        day->second.barometerRow = true;
        const std::optional<double> sum = Real(s, 1), count = Real(s, 2);
        if (sum && count && *count > 0) day->second.barometer = *sum / *count;
    });
    Statement rain = Prepare(db, "SELECT dateTime, sum FROM archive_day_rain");
    EachRow(db, rain.get(), [&](sqlite3_stmt* s) {
        const auto day = days.find(inMonth(s));
        if (day == days.end()) return;
        day->second.rainRow = true;
        day->second.rain = Real(s, 1);
    });
    return days;
}

// The reading of each day of the month nearest the chosen hour, within 60 minutes of it.
std::map<int, Reading> HourReadings(sqlite3* db, const StationRequest& request) {
    const values::CivilDate first{request.year, request.month, 1};
    const values::CivilDate last{request.year, request.month, values::DaysInMonth(request.year, request.month)};
    Statement archive = Prepare(db,
                                "SELECT dateTime, outTemp, outHumidity FROM archive WHERE dateTime BETWEEN ? AND ? "
                                "AND outTemp IS NOT NULL AND outHumidity IS NOT NULL ORDER BY dateTime");
    sqlite3_bind_double(archive.get(), 1, sun::LocalNoon(first) - 36 * 3600.0);
    sqlite3_bind_double(archive.get(), 2, sun::LocalNoon(last) + 36 * 3600.0);
    std::map<int, Reading> readings;
    EachRow(db, archive.get(), [&](sqlite3_stmt* s) {
        const sun::LocalTime local = sun::ToLocal(sqlite3_column_double(s, 0));
        if (local.date.year != request.year || local.date.month != request.month) return;
        const int distance = std::abs(local.hour * 60 + local.minute - request.hour * 60);
        const auto found = readings.find(local.date.day);
        if (distance > 60 || (found != readings.end() && found->second.distance <= distance)) return;
        readings[local.date.day] = {distance, sqlite3_column_double(s, 1), sqlite3_column_double(s, 2)};
    });
    return readings;
}

// The day's record in the records' unit system, or the reasons it has none.
std::optional<DayRecord> RecordOf(const Summary& summary, const Reading* reading, const StationRequest& request,
                                  values::UnitSystem stored, int usUnits, std::vector<std::string>& why) {
    if (!summary.low || !summary.high) why.push_back("no low and high of outTemp in archive_day_outTemp");
    if (!summary.barometer)
        why.push_back(summary.barometerRow ? "no barometer readings (a count of 0)"
                                           : "no row in archive_day_barometer");
    if (!summary.rain) why.push_back(summary.rainRow ? "no rain sum" : "no row in archive_day_rain");
    if (!reading)
        why.push_back("no reading of outTemp and outHumidity within an hour of " + std::to_string(request.hour) +
                      ":00");
    if (!why.empty()) return std::nullopt;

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
        why.push_back(std::string(what) + " " + ValueText(static_cast<float>(value)) + " does not fit a whole number");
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
    if (!why.empty()) return std::nullopt;
    for (weatherlog::DayFault fault : weatherlog::FaultsOf(d)) why.push_back(FaultText(fault, d));
    if (why.empty() && weatherlog::UnitSystemOf(d) != into)
        why.push_back("barometer " + ValueText(d.barometer) + " is read as " +
                      std::string(values::UnitName(weatherlog::UnitSystemOf(d))) + ", but the day is " +
                      std::string(values::UnitName(into)));
    if (!why.empty()) return std::nullopt;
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
        for (const auto& [day, summary] : Summaries(db.get(), request)) {
            const std::string date = IsoDate(request.year, request.month, day);
            const auto reading = readings.find(day);
            std::vector<std::string> why;
            const Reading* near = reading == readings.end() ? nullptr : &reading->second;
            const std::optional<DayRecord> record = RecordOf(summary, near, request, stored, usUnits, why);
            if (record) result.days.push_back({day, *record, 0, date});
            for (const std::string& reason : why) result.refusals.push_back(date + ": " + reason);
        }
    } catch (const QueryFailure& failure) {
        result.problem = failure.reason;
    }
    return result;
}

}  // namespace nimbrel::companion
