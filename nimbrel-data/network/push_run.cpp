#include "nimbrel-data/network/network_module.h"

#include <optional>
#include <string>

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/network/connection.h"
#include "nimbrel-data/network/folder_days.h"
#include "nimbrel-data/network/month_upsert.h"
#include "nimbrel-data/network/schema.h"
#include "nimbrel-data/network/server_days.h"
#include "nimbrel-data/network/station_defaults.h"
#include "nimbrel-data/sun/place_file.h"

namespace nimbrel::companion::network {

namespace {

void Note(const Streams& io, const std::string& message) { Complain(io, "push: " + message); }

std::string Days(size_t count) { return std::to_string(count) + (count == 1 ? " day" : " days"); }

// The station's id and description: the command line's, else NIMB.CFG's and the stored place. Nothing after a
// message when there is no id or the place is not sound.
std::optional<StationId> DescribeStation(const PushOptions& options, StationDescription& description,
                                          const Streams& io) {
    std::string problem;
    const LocationDefaults defaults = FolderLocationDefaults(options.folder, problem);
    if (!problem.empty()) Note(io, problem + "; the station's name is not taken from it");
    const std::optional<StationId> id = options.station ? options.station : defaults.id;
    if (!id) {
        Note(io, "no station: NIMB.CFG names no city to make its id from; give --station ID");
        return std::nullopt;
    }
    description.name = options.nameGiven ? std::optional(options.name) : defaults.name;
    if (options.placeGiven) {
        if (const std::string wrong = sun::PlaceProblem({options.latitude, options.longitude}); !wrong.empty()) {
            Note(io, wrong);
            return std::nullopt;
        }
        description.latitude = options.latitude, description.longitude = options.longitude;
    } else if (const std::string path = sun::PlaceFilePath(); !path.empty()) {
        const sun::PlaceRead read = sun::ReadPlace(path);
        if (read.place) description.latitude = read.place->latitude, description.longitude = read.place->longitude;
        else if (!read.missing) Complain(io, path, read.line, read.problem + "; the station's place is not taken from it");
    }
    return id;
}

void UpsertStation(Connection& db, const StationId& id, const StationDescription& d) {
    auto number = [](std::optional<double> v) -> Parameter { return v ? std::optional(Shortest(*v)) : std::nullopt; };
    db.Exec("INSERT INTO stations AS s (id, name, latitude, longitude) VALUES ($1, $2, $3, $4) "
            "ON CONFLICT (id) DO UPDATE SET name = coalesce(EXCLUDED.name, s.name), "
            "latitude = coalesce(EXCLUDED.latitude, s.latitude), longitude = coalesce(EXCLUDED.longitude, s.longitude)",
            {id.Text(), d.name, number(d.latitude), number(d.longitude)});
}

// The server's days as the plan compares them: one it cannot read back is taken as differing from every record of
// the folder, and is sent again.
std::vector<DatedDay> Held(const std::vector<ServerDay>& days) {
    std::vector<DatedDay> held;
    for (const ServerDay& day : days) {
        held.push_back(day.day);
        if (!day.problem.empty()) held.back().record.reserved1 = -1;  // check refuses it in any month file
    }
    return held;
}

long Delete(Connection& db, const StationId& id, const std::vector<values::CivilDate>& dates) {
    std::string list = "{";
    for (const values::CivilDate& date : dates) list += (list.size() > 1 ? "," : "") + IsoDate(date);
    return db.Exec("DELETE FROM days WHERE station = $1 AND date = ANY ($2::date[])", {id.Text(), list + "}"})
        .Affected();
}

}  // namespace

int RunPush(const PushOptions& options, const Streams& io) {
    const FolderDays folder = ReadFolderDays(options.folder);
    for (const std::string& note : folder.notes) Note(io, note);
    if (!folder.refusal.empty()) {
        Note(io, folder.refusal + "; nothing was sent");
        return kRefused;
    }
    StationDescription description;
    const std::optional<StationId> station = DescribeStation(options, description, io);
    if (!station) return kRefused;
    const StationId& id = *station;

    try {
        Connection db = Connection::Open(*options.database);
        // A dry run changes nothing: without a schema, every day would be sent.
        const bool schema = !options.dryRun || SchemaVersion(db);
        if (options.dryRun && schema) RequireSchema(db);
        if (!options.dryRun) EnsureSchema(db);
        // A second push of the station waits here until this one ends.
        db.Exec("SELECT pg_advisory_lock($1, hashtext($2))", {std::to_string(kStationLock), id.Text()});
        const std::vector<DatedDay> held = schema ? Held(StationDays(db, id)) : std::vector<DatedDay>{};
        const PushPlan plan = PlanPush(folder.months, held, options.prune);
        if (options.dryRun) {
            io.out << Days(plan.DaysToSend()) << " would be sent\n";
            if (options.prune) io.out << Days(plan.deletions.size()) << " would be deleted\n";
            return kSuccess;
        }
        UpsertStation(db, id, description);
        long sent = 0;
        if (!plan.months.empty()) LoadDays(db, id, plan.months);
        for (const MonthOfDays& month : plan.months) sent += UpsertMonth(db, id, month, false);
        const long deleted = plan.deletions.empty() ? 0 : Delete(db, id, plan.deletions);
        // Durable: what the months committed without waiting for the server's disk is on it once this returns.
        db.Exec("UPDATE stations SET last_push = now() WHERE id = $1", {id.Text()});
        io.out << Days(static_cast<size_t>(sent)) << " sent\n";
        if (options.prune) io.out << Days(static_cast<size_t>(deleted)) << " deleted\n";
        return kSuccess;
    } catch (const DatabaseError& e) {
        Note(io, e.what());
        return kRefused;
    }
}

}  // namespace nimbrel::companion::network
