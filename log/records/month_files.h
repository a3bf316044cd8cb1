#pragma once
// The month files of a folder as a reader takes them, without opening one: which of the folder's names are month
// files and which month each holds, one file a month in date order, and a month file's bytes as its days. The
// reading itself is the reader's (nimbrel-data/logbook/month_files.h for nimbrel-data).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/records/day_record.h"
#include "log/records/month_naming.h"

namespace nimbrel::weatherlog {

struct MonthFileEntry {
    std::string path;  // the folder and the name ("NIM-1992.JAN" alone in the current folder), or the path as given
    std::string name;  // the file name
    int month = 1;     // 1 to 12
    int year = 0;      // as the name holds it; 0 for a NOYEAR file
    Naming naming = Naming::Current;
};

// The month a path's file name belongs to; nothing when it is no month file's name.
std::optional<MonthFileEntry> MonthFileAt(const std::string& path);

// "January 1992", or "January without a year" for year 0 (a NOYEAR file).
std::string MonthLabel(int month, int year);

struct MonthFolder {
    // In date order: by year (NOYEAR files, year 0, among them), month, the current naming before the earlier one.
    std::vector<MonthFileEntry> months;
    // Files left out, each as one line starting with its path: a name that looks like a month file's and is not
    // ("NIMX1992.JAN: no month file's name, left out"), or a second file for a month, in other letter case, beside
    // the one listed.
    std::vector<std::string> notes;
    std::string problem;  // the folder could not be read; nothing is listed
};

// The month files among the entries of one folder, `paths` each the folder and an entry's name: one file for each
// month, as the program opens it (the name in the stored letter case first, otherwise the first of the others).
MonthFolder MonthFilesAmong(const std::vector<std::string>& paths);

// A month file holds at most this many records: the log counts its days in 16 bits.
inline constexpr size_t kMostRecords = 32767;

struct LogMonth {
    MonthFileEntry file;
    std::vector<DayRecord> days;  // every whole record, in record order
    size_t strayBytes = 0;        // bytes after the last whole record: a partial record, left out
};
// The month `file` holds in `bytes`, the whole file (at most kMostRecords records and a partial one).
LogMonth DecodeMonth(const MonthFileEntry& file, std::string_view bytes);

}  // namespace nimbrel::weatherlog
