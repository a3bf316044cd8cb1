#pragma once
// The month files of the weather log as the subcommands read them: found by name in a folder, in date order, and
// read whole, a record at a time, with the log's own naming and record codec. Nothing here writes a file, and a
// month file is read only when it is a plain file.
//
//     MonthFolder folder = FindMonthFiles(".");
//     for (const std::string& note : folder.notes) Complain(note);  // names left out, and why
//     for (const MonthFileEntry& entry : folder.months) {
//         MonthRead read = ReadMonth(entry);
//         if (!read.month) Complain(entry.path, 0, read.problem);
//         else for (const weatherlog::DayRecord& day : read.month->days) ...
//     }
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "log/month_file.h"

namespace nimbrel::companion {

struct MonthFileEntry {
    std::string path;  // the folder and the name ("NIM-1992.JAN" alone in the current folder), or the path as given
    std::string name;  // the file name
    int month = 1;     // 1 to 12
    int year = 0;      // as the name holds it; 0 for a NOYEAR file
    weatherlog::Naming naming = weatherlog::Naming::Current;
};

// The month a path's file name belongs to; nothing when it is no month file's name.
std::optional<MonthFileEntry> MonthFileAt(const std::string& path);

struct MonthFolder {
    // In date order: by year (NOYEAR files, year 0, among them), month, the current naming before the earlier one.
    std::vector<MonthFileEntry> months;
    // Files left out, each as one line starting with its path: a name that looks like a month file's and is not
    // ("NIMX1992.JAN: no month file's name, left out"), or a second file for a month, in other letter case, beside
    // the one listed.
    std::vector<std::string> notes;
    std::string problem;  // the folder could not be read; nothing is listed
};
// "January 1992", or "January without a year" for year 0 (a NOYEAR file).
std::string MonthLabel(int month, int year);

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

// A month file holds at most this many records: the log counts its days in 16 bits.
inline constexpr size_t kMostRecords = 32767;

struct LogMonth {
    MonthFileEntry file;
    std::vector<weatherlog::DayRecord> days;  // every whole record, in record order
    size_t strayBytes = 0;                    // bytes after the last whole record: a partial record, left out
};

struct MonthRead {
    std::optional<LogMonth> month;
    std::string problem;  // why it was not read, for a message after the file's name ("is a folder, not a file")
};
// Reads the whole file: a folder, a pipe or a device, a file that cannot be read, and one of more than kMostRecords
// records are problems.
MonthRead ReadMonth(const MonthFileEntry& file);

}  // namespace nimbrel::companion
