#include "nimbrel-data/logbook/month_import.h"

#include <sys/resource.h>

#include <memory>
#include <optional>
#include <ostream>

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/common/plain_file.h"
#include "nimbrel-data/logbook/csv.h"
#include "nimbrel-data/logbook/day_columns.h"
#include "nimbrel-data/logbook/month_files.h"
#include "nimbrel-data/logbook/month_plan.h"
#include "posix/file_lock.h"
#include "posix/folder_change.h"
#include "posix/folder_names.h"
#include "posix/in_parallel.h"

namespace nimbrel::companion {

namespace {

using weatherlog::DayRecord;

// One month as it stands and as it will be.
struct MonthWork {
    const IncomingMonth* incoming = nullptr;
    std::string name;  // the month file's name in the folder
    std::string path;
    std::string bytes;  // as it stands ("" for a month without a file)
    std::optional<std::vector<DayRecord>> stored;
    std::unique_ptr<posix::FileLock> lock;
    MonthPlan plan;
    std::string after;        // the new bytes
    bool mixesUnits = false;  // `after` holds days of both systems
};

std::vector<DayRecord> Records(std::string_view bytes) {
    std::vector<DayRecord> days;
    for (size_t at = 0; at + weatherlog::kRecordSize <= bytes.size(); at += weatherlog::kRecordSize)
        days.push_back(weatherlog::DecodeDay(bytes.substr(at, weatherlog::kRecordSize)));
    return days;
}

// The month's bytes with the plan's records written into them, as the program writes record n at its place.
std::string Written(std::string bytes, const MonthPlan& plan) {
    for (size_t i = 0; i < plan.written.size(); ++i) {
        const size_t at = static_cast<size_t>(plan.first - 1 + static_cast<int>(i)) * weatherlog::kRecordSize;
        if (bytes.size() < at + weatherlog::kRecordSize) bytes.resize(at + weatherlog::kRecordSize);
        bytes.replace(at, weatherlog::kRecordSize, weatherlog::EncodeDay(plan.written[i]));
    }
    return bytes;
}

// Whether the month will hold days of both systems.
bool MixesUnits(std::string_view bytes) {
    bool american = false, metric = false;
    for (const DayRecord& d : Records(bytes))
        (weatherlog::UnitSystemOf(d) == values::UnitSystem::American ? american : metric) = true;
    return american && metric;
}

// What the line of a month says was (or would be) written.
std::string Summary(const MonthWork& work, bool dryRun) {
    const MonthPlan& plan = work.plan;
    auto range = [](int first, int last, const char* one, const char* more) {
        return DayRange(first, last) + (first == last ? one : more);
    };
    std::string parts;
    if (plan.keptFirst > 0)
        parts = range(plan.keptFirst, plan.keptLast, " stored already, kept as it is; ",
                      " stored already, kept as they are; ");
    if (plan.first == 0) return work.name + ": " + parts + "nothing added";
    if (work.after == work.bytes)
        return work.name + ": " + parts +
               range(plan.first, plan.Last(), " the same as stored, left as it is",
                     " the same as stored, left as they are");
    parts += DayRange(plan.first, plan.Last()) + (dryRun ? " would be written" : " written");
    if (plan.stayFirst > 0)
        parts += "; " + range(plan.stayFirst, plan.stayLast, " stays as it was", " stay as they were");
    return work.name + ": " + parts + (dryRun ? "; nothing written (--dry-run)" : "");
}

void ShowDryRun(std::ostream& out, const MonthWork& work) {
    const weatherlog::NamedMonth& month = work.incoming->month;
    for (size_t i = 0; i < work.plan.written.size(); ++i)
        out << CsvRecord(
            ValueTexts(DayValues({work.name, month.year, month.month, work.plan.first + static_cast<int>(i)},
                                 work.plan.written[i], std::nullopt)));
}

// Room for a descriptor for every month file locked at once, when the system lets the process have it.
bool RoomForLocks(size_t count) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return true;
    const rlim_t needed = count + 64;
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed) return true;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < needed) return false;
    limit.rlim_cur = needed;
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

// Finds and reads the month file that `incoming` goes into, when there is one, and takes the program's lock on it
// (not for a dry run). What is wrong with it, or "".
std::string ReadStanding(MonthWork& w, const IncomingMonth& incoming, const posix::CaseBlindNames& folder,
                         const ImportRun& run) {
    w.incoming = &incoming;
    const weatherlog::NamedMonth& m = incoming.month;
    const std::string stored = weatherlog::StoredName(weatherlog::LongName(m.month, m.year, m.naming));
    const std::optional<std::string> found = folder.Find(stored);
    w.name = found.value_or(stored);
    w.path = InFolder(run.folder, w.name);
    const PathKind kind = found ? KindOf(w.path) : PathKind::Missing;
    if (kind == PathKind::Missing) return {};
    if (kind != PathKind::Plain) return KindProblem(kind, "month file");
    if (!run.dryRun) {
        w.lock = std::make_unique<posix::FileLock>(w.path);
        if (w.lock->HeldElsewhere()) return "is open in another program (the weather log, or another import)";
    }
    PlainFile file = ReadPlainFile(w.path, kMostRecords * weatherlog::kRecordSize + weatherlog::kRecordSize - 1);
    if (!file.read)
        return file.tooLarge
                   ? "holds more than " + std::to_string(kMostRecords) + " records, more than the log can count"
                   : file.problem;
    w.bytes = std::move(file.bytes);
    w.stored = Records(w.bytes);
    return {};
}

}  // namespace

int ImportMonths(const std::vector<IncomingMonth>& months, const ImportRun& run, const Streams& io) {
    bool refused = false;
    auto refuse = [&](const std::string& place, int line, const std::string& message) {
        Complain(io, "import: " + place, line, message);
        refused = true;
    };
    if (months.empty()) {
        refuse(run.source, 0, "no days to import");
        return kRefused;
    }
    // The folder changes as one: every month file or none. Its lock is held, and a change left interrupted in it
    // is finished or undone, before it is read.
    std::optional<posix::FolderChange> change;
    if (!run.dryRun) {
        change.emplace(run.folder, "import");
        if (const std::string settled = posix::Describe(change->Interrupted()); !settled.empty())
            Complain(io, "import: " + run.folder, 0, settled);
        if (!change->Begun().Ok()) {
            refuse(run.folder, 0, change->Begun().Message() + ": nothing written");
            return kRefused;
        }
        if (!RoomForLocks(months.size())) {
            refuse(run.source, 0,
                   std::to_string(months.size()) +
                       " months: more month files than the system lets one process lock at once: nothing written");
            return kRefused;
        }
    }
    const posix::CaseBlindNames folder(run.folder);
    if (folder.Err() != 0) {
        refuse(run.folder, 0, posix::SystemReason(folder.Err()) + ": nothing written");
        return kRefused;
    }

    // Each month as it stands, locked from before it is read until the folder has changed.
    std::vector<MonthWork> work(months.size());
    for (size_t i = 0; i < months.size(); ++i)
        if (const std::string problem = ReadStanding(work[i], months[i], folder, run); !problem.empty())
            refuse(work[i].path, 0, problem + ": nothing written");
    if (refused) return kRefused;

    // The months planned on several threads, each on its own, their problems told in their order.
    posix::InParallel(work.size(), [&](size_t i) {
        MonthWork& w = work[i];
        w.plan = PlanMonth(w.stored, *w.incoming, run.mode, run.untilGap, w.name);
        w.after = Written(w.bytes, w.plan);
        if (w.after == w.bytes) w.lock.reset();
        w.mixesUnits = w.after != w.bytes && MixesUnits(w.after);
    });
    for (const MonthWork& w : work)
        for (const PlanProblem& problem : w.plan.problems)
            refuse(problem.ofMonthFile ? w.path : run.source, problem.line, problem.message);
    if (refused) {
        if (work.size() > 1) refuse(run.source, 0, "months refused: nothing written");
        return kRefused;
    }

    for (const MonthWork& w : work) {
        if (!w.plan.stopped.empty())
            Complain(io, "import: " + run.source, 0,
                     MonthLabel(w.incoming->month.month, w.incoming->month.year) + ": " + w.plan.stopped + ": " +
                         DayRange(w.plan.first, w.plan.Last()) + " " + (run.dryRun ? "would be written" : "written") +
                         ", the rest left out (--until-gap)");
        if (w.mixesUnits)
            Complain(io, "import: " + w.path, 0,
                     "will hold days of both unit systems, American and Metric (nimbrel-data check reports it)");
    }
    if (run.dryRun) {
        for (const MonthWork& w : work) io.out << Summary(w, true) << '\n';
        io.out << CsvRecord(ColumnNames());
        for (const MonthWork& w : work) ShowDryRun(io.out, w);
        return kSuccess;
    }

    std::vector<posix::FolderChange::FileToStage> files;
    for (const MonthWork& w : work)
        if (w.after != w.bytes) files.push_back({w.name, w.after, {}});
    if (const posix::Status staged = change->StageFiles(files); !staged.Ok()) {
        refuse(run.folder, 0, staged.Message() + ": nothing written");
        return kRefused;
    }
    if (const posix::Status committed = files.empty() ? posix::Status{} : change->Commit(); !committed.Ok()) {
        refuse(run.folder, 0,
               committed.Message() + (change->Recorded() ? ": the change is recorded, and the next run in the folder "
                                                           "puts the rest of it in place"
                                                         : ": nothing written"));
        return kRefused;
    }
    for (const MonthWork& w : work) io.out << Summary(w, false) << '\n';
    return kSuccess;
}

}  // namespace nimbrel::companion
