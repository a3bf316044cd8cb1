#pragma once
// The weather log of a folder as the scorecard reads it: one file for each month, found and read by the shared
// month loading (month_files.h) with the program's own naming and codec.
#include <filesystem>
#include <vector>

#include "log/month_file.h"

namespace nimbrel::companion {

struct LoggedMonth {
    int month = 1;                            // 1 to 12
    int year = 0;                             // 0 for a NOYEAR file
    std::vector<weatherlog::DayRecord> days;  // days[n - 1] is record n: day n of the month; at most 31
};

// The months of `dir` in date order, one for each month and year: where two files hold the same month (the two
// conventions, or two letter cases), the one in this release's convention and in capitals counts. A file that
// cannot be read is left out; a short last record is not a day.
std::vector<LoggedMonth> LoadMonths(const std::filesystem::path& dir);

}  // namespace nimbrel::companion
