#include "nimbrel-data/network/schema.h"

#include <string>

#include "nimbrel-data/network/day_row.h"

namespace nimbrel::companion::network {

namespace {

std::string Tables() {
    std::string days;
    for (const DayColumn& column : kDayColumns)
        days += ",\n  " + std::string(column.name) + " " + std::string(column.type) + " NOT NULL";
    return "CREATE TABLE nimbrel_schema (version integer NOT NULL);\n"
           "INSERT INTO nimbrel_schema VALUES (0);\n"
           "GRANT SELECT ON nimbrel_schema TO PUBLIC;\n"
           "CREATE TABLE stations (\n"
           "  id text PRIMARY KEY CHECK (id ~ '^[a-z0-9]([a-z0-9-]{0,61}[a-z0-9])?$'),\n"
           "  name text,\n"
           "  latitude double precision CHECK (latitude BETWEEN -90 AND 90),\n"
           "  longitude double precision CHECK (longitude BETWEEN -180 AND 180),\n"
           "  first_push timestamp with time zone NOT NULL DEFAULT now(),\n"
           "  last_push timestamp with time zone NOT NULL DEFAULT now());\n"
           "CREATE TABLE days (\n"
           "  station text NOT NULL REFERENCES stations (id),\n"
           "  date date NOT NULL" +
           days +
           ",\n  PRIMARY KEY (station, date),\n"
           "  CHECK (unit IN ('american', 'metric')),\n"
           "  CHECK (char_length(snow) = 1));\n"
           "CREATE INDEX days_by_date ON days (date);\n";
}

std::string Views() {
    return "CREATE VIEW daily_metric AS\n"
           "  SELECT d.station, s.name, s.latitude, s.longitude, d.date, d.high_c, d.low_c,\n"
           "    (d.high_c + d.low_c) / 2 AS mean_c, d.barometer_hpa, d.dry_bulb_c, d.wet_bulb_c, d.precipitation_mm,\n"
           "    d.snow = 'Y' AS snow, d.cloud_cover\n"
           "  FROM days d JOIN stations s ON s.id = d.station;\n"
           "CREATE VIEW monthly_summary AS\n"
           "  SELECT station, date_trunc('month', date)::date AS month, " +
           std::string(kMonthFigures) +
           "\n  FROM days GROUP BY station, date_trunc('month', date)::date;\n";
}

std::string Newer(int version) {
    return "the database's schema is version " + std::to_string(version) + ", newer than this nimbrel-data's " +
           std::to_string(kSchemaVersion) + ": use a newer nimbrel-data";
}

}  // namespace

std::string_view UpgradeTo(int version) {
    static const std::string upgrades[] = {Tables(), Views()};
    return upgrades[version - 1];
}

std::optional<int> SchemaVersion(Connection& db) {
    const Result table = db.Exec("SELECT to_regclass('nimbrel_schema') IS NOT NULL");
    if (table.Text(0, 0) != "t") return std::nullopt;
    const Result version = db.Exec("SELECT max(version) FROM nimbrel_schema");
    if (version.IsNull(0, 0)) throw DatabaseError("the table nimbrel_schema holds no version: the schema is damaged");
    return std::stoi(std::string(version.Text(0, 0)));
}

void EnsureSchema(Connection& db) {
    std::optional<int> version = SchemaVersion(db);
    if (version == kSchemaVersion) return;
    if (version > kSchemaVersion) throw DatabaseError(Newer(*version));
    // A push that held the lock before may have made the schema: the transaction begun after the lock sees it.
    const std::string lock = std::to_string(kSchemaLock);
    db.Exec("SELECT pg_advisory_lock($1, 0)", {lock});
    struct Unlock {
        Connection& db;
        const std::string& lock;
        ~Unlock() {
            try {
                db.Exec("SELECT pg_advisory_unlock($1, 0)", {lock});
            } catch (const DatabaseError&) {
                // A connection that is gone holds no lock.
            }
        }
    } unlock{db, lock};
    Transaction transaction(db);
    version = SchemaVersion(db);
    if (version > kSchemaVersion) throw DatabaseError(Newer(*version));
    for (int next = version.value_or(0) + 1; next <= kSchemaVersion; ++next) db.ExecScript(UpgradeTo(next));
    db.Exec("UPDATE nimbrel_schema SET version = $1", {std::to_string(kSchemaVersion)});
    transaction.Commit();
}

void RequireSchema(Connection& db) {
    const std::optional<int> version = SchemaVersion(db);
    if (!version) throw DatabaseError("the database holds no stations: it has no schema of nimbrel-data yet");
    if (*version > kSchemaVersion) throw DatabaseError(Newer(*version));
}

}  // namespace nimbrel::companion::network
