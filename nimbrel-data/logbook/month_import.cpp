#include "nimbrel-data/logbook/month_import.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <ostream>
#include <unordered_map>
#include <unordered_set>

#include "console/failure.h"
#include "console/files.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/common/file_lock.h"
#include "nimbrel-data/common/plain_file.h"
#include "nimbrel-data/common/whole_file.h"
#include "nimbrel-data/logbook/csv.h"
#include "nimbrel-data/logbook/day_columns.h"
#include "nimbrel-data/logbook/month_files.h"
#include "nimbrel-data/logbook/month_plan.h"

namespace nimbrel::companion {

namespace {

using weatherlog::DayRecord;

// The folder's names, listed once, as the program finds a month file among them: the stored name itself when it is
// there, else the first entry in the folder's order that is no folder and differs from it only in letter case.
class FolderIndex {
public:
    explicit FolderIndex(const std::string& folder) {
        console::NotingSink sink;
        console::Files files(sink, folder);
        for (console::DirEntry& entry : files.List()) {
            if (!entry.directory) byUpper_.try_emplace(Upper(entry.name), entry.name);
            names_.insert(std::move(entry.name));
        }
        if (sink.first != console::FailureCode::None) problem_ = CodeReason(sink.first);
    }
    const std::string& Problem() const { return problem_; }
    std::string Find(const std::string& stored) const {
        if (names_.count(stored)) return stored;
        const auto found = byUpper_.find(Upper(stored));
        return found == byUpper_.end() ? stored : found->second;
    }

    static std::string CodeReason(console::FailureCode code) {
        switch (code) {
            case console::FailureCode::DiskFull: return "the disk is full";
            case console::FailureCode::PermissionDenied: return "permission denied, or a read-only disk";
            case console::FailureCode::PathFileAccess: return "it cannot be read";
            case console::FailureCode::FileNotFound:
            case console::FailureCode::PathNotFound: return "no such folder";
            default: return "failure " + std::to_string(console::Number(code));
        }
    }

private:
    std::unordered_map<std::string, std::string> byUpper_;
    std::unordered_set<std::string> names_;
    std::string problem_;
};

// One month as it stands and as it will be.
struct MonthWork {
    const IncomingMonth* incoming = nullptr;
    std::string name;  // the month file's name in the folder
    std::string path;
    std::string bytes;  // as it stands ("" for a month without a file)
    std::optional<std::vector<DayRecord>> stored;
    std::unique_ptr<FileLock> lock;
    MonthPlan plan;
    std::string after;  // the new bytes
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
    if (plan.keptFirst > 0) parts = range(plan.keptFirst, plan.keptLast, " stored already, kept as it is; ", " stored already, kept as they are; ");
    if (plan.first == 0) return work.name + ": " + parts + "nothing added";
    if (work.after == work.bytes)
        return work.name + ": " + parts +
               range(plan.first, plan.Last(), " the same as stored, left as it is", " the same as stored, left as they are");
    parts += DayRange(plan.first, plan.Last()) + (dryRun ? " would be written" : " written");
    if (plan.stayFirst > 0) parts += "; " + range(plan.stayFirst, plan.stayLast, " stays as it was", " stay as they were");
    return work.name + ": " + parts + (dryRun ? "; nothing written (--dry-run)" : "");
}

void ShowDryRun(std::ostream& out, const MonthWork& work) {
    const weatherlog::NamedMonth& month = work.incoming->month;
    for (size_t i = 0; i < work.plan.written.size(); ++i)
        out << CsvRecord(ValueTexts(DayValues({work.name, month.year, month.month, work.plan.first + static_cast<int>(i)},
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
    const FolderIndex folder(run.folder);
    if (!folder.Problem().empty()) {
        refuse(run.folder, 0, folder.Problem() + ": nothing written");
        return kRefused;
    }
    if (!run.dryRun && !RoomForLocks(months.size())) {
        refuse(run.source, 0,
               std::to_string(months.size()) + " months: more month files than the system lets one process lock at once: nothing written");
        return kRefused;
    }

    // Each month as it stands, locked from before it is read until the folder has changed.
    std::vector<MonthWork> work(months.size());
    for (size_t i = 0; i < months.size(); ++i) {
        MonthWork& w = work[i];
        w.incoming = &months[i];
        const weatherlog::NamedMonth& m = months[i].month;
        w.name = folder.Find(weatherlog::StoredName(weatherlog::LongName(m.month, m.year, m.naming)));
        w.path = InFolder(run.folder, w.name);
        const PathKind kind = KindOf(w.path);
        if (kind == PathKind::Missing) continue;
        if (kind != PathKind::Plain) {
            refuse(w.path, 0, KindProblem(kind, "month file") + ": nothing written");
            continue;
        }
        if (!run.dryRun) {
            w.lock = std::make_unique<FileLock>(w.path);
            if (w.lock->HeldElsewhere()) {
                refuse(w.path, 0, "is open in another program (the weather log, or another import): nothing written");
                continue;
            }
        }
        PlainFile file = ReadPlainFile(w.path, kMostRecords * weatherlog::kRecordSize + weatherlog::kRecordSize - 1);
        if (!file.read) {
            refuse(w.path, 0,
                   (file.tooLarge ? "holds more than " + std::to_string(kMostRecords) + " records, more than the log can count"
                                  : file.problem) +
                       ": nothing written");
            continue;
        }
        w.bytes = std::move(file.bytes);
        w.stored = Records(w.bytes);
    }
    if (refused) return kRefused;

    for (MonthWork& w : work) {
        w.plan = PlanMonth(w.stored, *w.incoming, run.mode, run.untilGap, w.name);
        for (const PlanProblem& problem : w.plan.problems)
            refuse(problem.ofMonthFile ? w.path : run.source, problem.line, problem.message);
        w.after = Written(w.bytes, w.plan);
        if (w.after == w.bytes) w.lock.reset();
    }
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
        if (w.after != w.bytes && MixesUnits(w.after))
            Complain(io, "import: " + w.path, 0,
                     "will hold days of both unit systems, American and Metric (nimbrel-data check reports it)");
    }
    if (run.dryRun) {
        for (const MonthWork& w : work) io.out << Summary(w, true) << '\n';
        io.out << CsvRecord(ColumnNames());
        for (const MonthWork& w : work) ShowDryRun(io.out, w);
        return kSuccess;
    }

    for (const MonthWork& w : work) {
        if (w.after == w.bytes) continue;
        const timespec now{0, UTIME_NOW};
        if (const std::string problem = WriteWholeFile(w.path, w.after, now); !problem.empty()) {
            refuse(w.path, 0, problem + ": nothing written");
            return kRefused;
        }
    }
    for (const MonthWork& w : work) io.out << Summary(w, false) << '\n';
    return kSuccess;
}

}  // namespace nimbrel::companion
