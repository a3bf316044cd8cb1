#pragma once
// The month files of the weather log as the subcommands read them: found by name in a folder, in date order, and
// read whole, a record at a time, with the log's own month files (log/records/month_files.h). Nothing here writes a
// file, and a month file is read only when it is a plain file.
//
//     MonthFolder folder = FindMonthFiles(".");
//     for (const std::string& note : folder.notes) Complain(note);  // names left out, and why
//     for (const MonthFileEntry& entry : folder.months) {
//         MonthRead read = ReadMonth(entry);
//         if (!read.month) Complain(entry.path, 0, read.problem);
//         else for (const weatherlog::DayRecord& day : read.month->days) ...
//     }
#include <optional>
#include <string>
#include <vector>

#include "log/records/month_files.h"

namespace nimbrel::companion {

// The log's own month files, as the subcommands name them.
using weatherlog::kMostRecords;
using weatherlog::LogMonth;
using weatherlog::MonthFileAt;
using weatherlog::MonthFileEntry;
using weatherlog::MonthFolder;
using weatherlog::MonthLabel;

// Whether `path` names a file the program keeps its data in (a month file or NIMB.CFG, in any letter case), which a
// subcommand's output never replaces.
bool ProgramDataFile(const std::string& path);

// The month files in `folder`, by name only (nothing is opened).
MonthFolder FindMonthFiles(const std::string& folder);

// Where a month file named on the command line is read: a name without a folder ("NIM-2027.JAN") in `folder`, in
// any letter case (the name as given when there is none such); a path with a folder part as it is.
std::string MonthFilePath(const std::string& given, const std::string& folder);

// The month files a subcommand reads: those of `paths` (each where MonthFilePath finds it), in the order given (a
// path whose name is no month file's is left out with a note), or, when there are none, every one in `folder`.
MonthFolder MonthFilesToRead(const std::vector<std::string>& paths, const std::string& folder);

struct MonthRead {
    std::optional<LogMonth> month;
    std::string problem;  // why it was not read, for a message after the file's name ("is a folder, not a file")
};
// Reads the whole file: a folder, a pipe or a device, a file that cannot be read, and one of more than kMostRecords
// records are problems.
MonthRead ReadMonth(const MonthFileEntry& file);

// The months of `folder` in date order, one for each month and year: where two files hold the same month (the two
// namings), the first that can be read counts, this release's naming first. A file that cannot be read is left
// out, and so are the records after the 31st, which the log never shows.
std::vector<LogMonth> ReadEveryMonth(const std::string& folder);

}  // namespace nimbrel::companion
