#include "nimbrel-data/network/pull_command.h"

#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "log/records/month_naming.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/common/plain_file.h"
#include "nimbrel-data/logbook/month_files.h"
#include "nimbrel-data/network/connection.h"
#include "nimbrel-data/network/network_options.h"
#include "nimbrel-data/network/schema.h"
#include "nimbrel-data/network/server_days.h"
#include "posix/file_lock.h"
#include "posix/folder_change.h"
#include "posix/folder_names.h"

namespace nimbrel::companion::network {

namespace {

struct PullOptions {
    std::optional<ConnectionSettings> database;
    std::optional<StationId> station;
    std::string dir;
    bool replace = false;
};

void Note(const Streams& io, const std::string& message) { Complain(io, "pull: " + message); }

// The station's days as month files' bytes, by month; nothing after a message when a month cannot be written.
std::optional<std::vector<MonthOfDays>> Months(const StationId& station, const std::vector<ServerDay>& days,
                                               const Streams& io) {
    std::vector<MonthOfDays> months;
    for (const ServerDay& day : days) {
        const values::CivilDate date = day.day.date;
        const std::string where = "station " + station.Text() + "'s day " + IsoDate(date);
        if (!day.problem.empty()) {
            Note(io, where + ": " + day.problem + "; nothing was written");
            return std::nullopt;
        }
        if (months.empty() || months.back().year != date.year || months.back().month != date.month)
            months.push_back({date.year, date.month, {}});
        std::vector<DatedDay>& month = months.back().days;
        if (date.day != static_cast<int>(month.size()) + 1) {
            Note(io, where + " has no day " + std::to_string(month.size() + 1) + " before it: a month file holds " +
                         MonthLabel(date.month, date.year) + "'s days from the 1st, in order; nothing was written");
            return std::nullopt;
        }
        month.push_back(day.day);
    }
    return months;
}

// DIR, made when missing; false after a message when it is no folder, or holds month files without --replace.
bool Ready(const PullOptions& options, const Streams& io) {
    const PathKind kind = KindOf(options.dir);
    if (kind == PathKind::Missing && ::mkdir(options.dir.c_str(), 0777) != 0) {
        Note(io, options.dir + ": cannot make the folder: " + SystemReason(errno));
        return false;
    }
    if (kind != PathKind::Missing && kind != PathKind::Folder) {
        Note(io, options.dir + ": " + KindProblem(kind, "file") + ", not a folder");
        return false;
    }
    const MonthFolder there = FindMonthFiles(options.dir);
    if (!there.problem.empty()) {
        Note(io, options.dir + ": " + there.problem);
        return false;
    }
    if (!there.months.empty() && !options.replace) {
        Note(io, options.dir + " holds month files (" + there.months.front().name +
                     (there.months.size() > 1 ? " and " + std::to_string(there.months.size() - 1) + " more" : "") +
                     "): give --replace to write over those of the months pulled");
        return false;
    }
    return true;
}

int RunPull(const PullOptions& options, const Streams& io) {
    const StationId& station = *options.station;
    std::vector<ServerDay> days;
    try {
        Connection db = Connection::Open(*options.database);
        RequireSchema(db);
        if (!StationKnown(db, station)) {
            Note(io, "the database has no station " + station.Text());
            return kRefused;
        }
        days = StationDays(db, station);
    } catch (const DatabaseError& e) {
        Note(io, e.what());
        return kRefused;
    }
    const std::optional<std::vector<MonthOfDays>> months = Months(station, days, io);
    if (!months || !Ready(options, io)) return kRefused;

    // Every file's name, and the locks of those the program may have open, before anything is written.
    struct File {
        std::string name;
        std::string path;
        std::string bytes;
    };
    std::vector<File> files;
    std::vector<posix::FileLock> locks;
    for (const MonthOfDays& month : *months) {
        const std::string stored = weatherlog::StoredName(
            weatherlog::LongName(month.month, static_cast<int16_t>(month.year), weatherlog::Naming::Current));
        const std::string name = posix::FindIgnoringCase(options.dir, stored).name.value_or(stored);
        File file{name, InFolder(options.dir, name), {}};
        for (const DatedDay& day : month.days) file.bytes += weatherlog::EncodeDay(day.record);
        locks.emplace_back(file.path);
        if (locks.back().HeldElsewhere()) {
            Note(io, file.path + ": is open in another program (the weather log, or an import): nothing was written");
            return kRefused;
        }
        files.push_back(std::move(file));
    }
    // Every month written, or none.
    posix::FolderChange change(options.dir, "pull");
    for (const File& file : files) {
        if (const posix::Status staged = change.Stage(file.name, file.bytes); !staged.Ok()) {
            Note(io, file.path + ": " + staged.Message() + ": nothing was written");
            return kRefused;
        }
    }
    if (const posix::Status done = change.Commit(); !done.Ok()) {
        Note(io, options.dir + ": " + done.Message());
        return kRefused;
    }
    io.out << files.size() << (files.size() == 1 ? " month file" : " month files") << " written (" << days.size()
           << (days.size() == 1 ? " day" : " days") << ")\n";
    return kSuccess;
}

}  // namespace

void AddPullCommand(CLI::App& app) {
    auto options = std::make_shared<PullOptions>();
    CLI::App* sub = app.add_subcommand("pull", kPullHelp);
    sub->footer(std::string(kDatabaseHelp) +
                "\n"
                "Writes a month file (NIM-YYYY.MMM) for each month the station has days of, each\n"
                "record as it was pushed, byte for byte. DIR is made when missing; one that holds\n"
                "month files is refused unless --replace. A month whose days do not run from the\n"
                "1st without a gap cannot be a month file: then nothing is written.\n");
    AddDatabaseArgument(*sub, options->database);
    AddStationOption(*sub, options->station, "The station whose days are pulled")->required();
    sub->add_option("DIR", options->dir, "The folder to write the month files into")->required()->type_name("DIR");
    sub->add_flag("--replace", options->replace, "Write over the month files of the months pulled");
    SetAction(*sub, [options](const Streams& io) { return RunPull(*options, io); });
}

}  // namespace nimbrel::companion::network
