#include "nimbrel-data/logbook/month_import.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>

#include "console/failure.h"
#include "console/files.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/common/plain_file.h"
#include "nimbrel-data/logbook/csv.h"
#include "nimbrel-data/logbook/day_columns.h"
#include "nimbrel-data/logbook/month_files.h"
#include "posix/file_lock.h"
#include "posix/folder_names.h"

namespace nimbrel::companion {

namespace {

using weatherlog::DayRecord;

// A failure of the program's file code, carried out of it.
struct FileFailure {
    console::FailureCode code;
};

struct ThrowingSink : console::FailureSink {
    void Raise(console::FailureCode code, std::source_location) override { throw FileFailure{code}; }
};

std::string CodeReason(console::FailureCode code) {
    switch (code) {
        case console::FailureCode::DiskFull: return "the disk is full";
        case console::FailureCode::PermissionDenied: return "permission denied, or a read-only disk";
        case console::FailureCode::PathFileAccess: return "it is not a plain file, or another program holds it";
        case console::FailureCode::DeviceIo: return "an input or output error";
        default: return "failure " + std::to_string(console::Number(code));
    }
}

std::string Days(int first, int last) {
    return first == last ? "day " + std::to_string(first)
                         : "days " + std::to_string(first) + " to " + std::to_string(last);
}

// The month file as it stands: its path, and its days when it exists.
struct ExistingMonth {
    std::string path;
    std::string name;
    std::optional<LogMonth> month;
    std::string problem;
};

ExistingMonth Existing(const ImportTarget& target) {
    const std::string stored = weatherlog::StoredName(weatherlog::LongName(target.month, target.year, target.naming));
    ExistingMonth existing;
    std::error_code unlisted;
    std::filesystem::directory_iterator listing(target.folder, unlisted);
    if (unlisted) {
        existing.path = target.folder;
        existing.problem = SystemReason(unlisted.value());
        return existing;
    }
    // The file the writer opens below: the stored name, else another letter case of it.
    existing.name = posix::FindIgnoringCase(target.folder, stored).name.value_or(stored);
    existing.path = InFolder(target.folder, existing.name);
    const PathKind kind = KindOf(existing.path);
    if (kind == PathKind::Missing) return existing;
    if (kind != PathKind::Plain) {
        existing.problem = KindProblem(kind, "month file");
        return existing;
    }
    MonthRead read = ReadMonth(*MonthFileAt(existing.path));
    if (!read.month) existing.problem = read.problem;
    existing.month = std::move(read.month);
    return existing;
}

// A record whose day number is not its place: the month is damaged, and nothing is added after it.
int FirstMisnumbered(const LogMonth& month) {
    for (size_t i = 0; i < month.days.size(); ++i)
        if (month.days[i].day != static_cast<int>(i) + 1) return static_cast<int>(i) + 1;
    return 0;
}

// Whether the month will hold days of both systems once the days are written.
bool MixesUnits(const ExistingMonth& existing, const std::vector<IncomingDay>& days, ImportMode mode) {
    bool american = false, metric = false;
    auto note = [&](const DayRecord& d) {
        (weatherlog::UnitSystemOf(d) == values::UnitSystem::American ? american : metric) = true;
    };
    for (const IncomingDay& d : days) note(d.record);
    if (existing.month)
        for (size_t n = 1; n <= existing.month->days.size(); ++n)
            if (mode != ImportMode::Replace || static_cast<int>(n) > days.back().day) note(existing.month->days[n - 1]);
    return american && metric;
}

void ShowDryRun(std::ostream& out, const std::string& name, const ImportTarget& target,
                const std::vector<IncomingDay>& days) {
    out << CsvRecord(ColumnNames());
    for (const IncomingDay& d : days)
        out << CsvRecord(ValueTexts(DayValues({name, target.year, target.month, d.day}, d.record, std::nullopt)));
}

}  // namespace

int ImportIntoMonth(const ImportTarget& target, std::vector<IncomingDay> days, const ImportRun& run,
                    const Streams& io) {
    auto refuse = [&](const std::string& place, int line, const std::string& message) {
        Complain(io, "import: " + place, line, message);
        return kRefused;
    };
    const ExistingMonth existing = Existing(target);
    if (!existing.problem.empty()) return refuse(existing.path, 0, existing.problem + ": nothing written");
    const int count = existing.month ? static_cast<int>(existing.month->days.size()) : 0;
    if (days.empty()) return refuse(run.source, 0, "no days to import");

    // Where the days start, and whether the month takes them there.
    int start = 1;
    if (count > 0 && run.mode == ImportMode::New)
        return refuse(existing.path, 0,
                      "holds " + Days(1, count) + " already: give --append to go on after day " +
                          std::to_string(count) + ", or --replace to rewrite it from day 1");
    if (run.mode == ImportMode::Append && count > 0) {
        if (const int wrong = FirstMisnumbered(*existing.month); wrong > 0)
            return refuse(existing.path, 0,
                          "record " + std::to_string(wrong) + " holds day " +
                              std::to_string(existing.month->days[wrong - 1].day) +
                              ": a damaged month file (see nimbrel-data check), nothing added to it");
        start = count + 1;
    }
    for (size_t i = 0; i < days.size(); ++i)
        if (days[i].day == 0) days[i].day = i == 0 ? start : days[i - 1].day + 1;
    std::stable_sort(days.begin(), days.end(),
                     [](const IncomingDay& a, const IncomingDay& b) { return a.day < b.day; });

    // A month file holds no gaps: the days must run on from `start` without one.
    bool refused = false;
    int expected = start;
    for (size_t i = 0; i < days.size(); ++i) {
        const IncomingDay& d = days[i];
        if (i > 0 && d.day == days[i - 1].day) {
            refused = true;
            refuse(run.source, d.line, "day " + std::to_string(d.day) + " again (also " + days[i - 1].label + ")");
            continue;
        }
        if (d.day > weatherlog::kMonthDays) {
            refused = true;
            refuse(run.source, d.line, "day " + std::to_string(d.day) + ": a month holds at most 31 days");
            break;
        }
        if (d.day < expected) {
            refused = true;
            refuse(run.source, d.line,
                   "day " + std::to_string(d.day) + " is in " + existing.name +
                       " already: " + "--append goes on after day " + std::to_string(count));
            break;
        }
        if (d.day > expected) {
            refused = true;
            refuse(run.source, 0, "day " + std::to_string(expected) + " is missing: a month file holds no gaps");
            break;
        }
        ++expected;
    }
    if (refused) return kRefused;

    const int last = days.back().day;
    std::string summary = existing.name + ": " + Days(start, last);
    std::string after;
    if (run.mode == ImportMode::Replace && count > last) after = "; " + Days(last + 1, count) + " stay as they were";
    for (IncomingDay& d : days) d.record.day = static_cast<int16_t>(d.day);

    if (run.dryRun) {
        io.out << summary << " would be written" << after << "; nothing written (--dry-run)\n";
        ShowDryRun(io.out, existing.name, target, days);
        return kSuccess;
    }
    // Another program's lock makes a plain message here; the program's own file code takes the lock again as it
    // opens the file, and holds it while the days are written.
    if (posix::FileLock(existing.path).HeldElsewhere())
        return refuse(existing.path, 0,
                      "is open in another program (the weather log, or another import): "
                      "nothing written");

    if (MixesUnits(existing, days, run.mode))
        Complain(io, "import: " + existing.path, 0,
                 "will hold days of both unit systems, American and Metric (nimbrel-data check reports it)");

    ThrowingSink sink;
    console::Files files(sink, target.folder);
    weatherlog::MonthFile file(files, sink);
    bool opened = false;
    int written = 0;
    try {
        file.Open(target.month, target.year, target.naming);
        opened = true;
        if (file.CountDays() != count) {
            file.Close();
            return refuse(existing.path, 0, "changed while it was read: nothing written");
        }
        for (const IncomingDay& d : days) {
            file.WriteDay(d.day, d.record);
            written = d.day;
        }
        file.Close();
    } catch (const FileFailure& failure) {
        if (!opened) return refuse(existing.path, 0, "cannot be opened: " + CodeReason(failure.code));
        const int next = written == 0 ? start : written + 1;
        return refuse(existing.path, 0,
                      "cannot write day " + std::to_string(next) + ": " + CodeReason(failure.code) +
                          (written == 0 ? "; nothing written" : "; written up to day " + std::to_string(written)));
    }
    io.out << summary << " written" << after << "\n";
    return kSuccess;
}

}  // namespace nimbrel::companion
