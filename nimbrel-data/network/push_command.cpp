#include "nimbrel-data/network/push_command.h"

#include <memory>
#include <optional>
#include <string>

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/network/connection.h"
#include "nimbrel-data/network/folder_days.h"
#include "nimbrel-data/network/month_upsert.h"
#include "nimbrel-data/network/network_options.h"
#include "nimbrel-data/network/schema.h"
#include "nimbrel-data/network/server_days.h"
#include "nimbrel-data/network/station_defaults.h"
#include "nimbrel-data/sun/place_file.h"

namespace nimbrel::companion::network {

namespace {

struct PushOptions {
    std::optional<ConnectionSettings> database;
    std::optional<StationId> station;
    std::string name;
    CLI::Option* nameOption = nullptr;
    double latitude = 0, longitude = 0;
    CLI::Option* latitudeOption = nullptr;
    std::string folder = ".";
    bool prune = false;
    bool dryRun = false;
};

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
    description.name = options.nameOption->count() > 0 ? std::optional(options.name) : defaults.name;
    if (options.latitudeOption->count() > 0) {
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

}  // namespace

void AddPushCommand(CLI::App& app) {
    auto options = std::make_shared<PushOptions>();
    CLI::App* sub = app.add_subcommand("push", kPushHelp);
    sub->footer(std::string(kDatabaseHelp) +
                "\n"
                "Every month file of the folder is read and held to check's rules first: a\n"
                "damaged one is refused, and nothing is sent. Each month goes in one\n"
                "transaction; a day the database lacks is inserted, a day whose record changed\n"
                "is updated, and an unchanged day is not sent at all: a second push of an\n"
                "unchanged folder says \"0 days sent\". Days are never deleted without --prune.\n"
                "Files without a year, and records past the end of their month's calendar (a\n"
                "30th of February), are left out with a note. The schema is created on first use\n"
                "(see nimbrel-data(1) for its tables and views and the privileges a role needs).\n");
    AddDatabaseArgument(*sub, options->database);
    AddStationOption(*sub, options->station,
                     "The station's id: lower-case letters, digits and hyphens (default: made from NIMB.CFG's city "
                     "and state)");
    options->nameOption = sub->add_option("--name", options->name, "The station's name (default: NIMB.CFG's city "
                                                                   "and state)");
    options->latitudeOption =
        sub->add_option("--lat", options->latitude, "The station's latitude, north positive (default: the place "
                                                    "stored by sun --save)")
            ->type_name("DEGREES");
    CLI::Option* longitude =
        sub->add_option("--lon", options->longitude, "The station's longitude, east positive")->type_name("DEGREES");
    options->latitudeOption->needs(longitude);
    longitude->needs(options->latitudeOption);
    AddFolderOption(*sub, options->folder);
    sub->add_flag("--prune", options->prune, "Delete the station's days that the folder no longer holds");
    sub->add_flag("--dry-run", options->dryRun, "Say how many days would be sent (and deleted), changing nothing");
    SetAction(*sub, [options](const Streams& io) { return RunPush(*options, io); });
}

}  // namespace nimbrel::companion::network
