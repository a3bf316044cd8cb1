#pragma once
// The weather log of a folder as the scorecard reads it: every month file the program would open there, found by
// the program's own naming (either convention, any letter case), its records decoded by the program's codec.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/month_file.h"

namespace nimbrel::companion {

struct LoggedMonth {
    int month = 1;  // 1 to 12
    int year = 0;   // 0 for a NOYEAR file
    std::vector<weatherlog::DayRecord> days;  // days[n - 1] is record n: day n of the month; at most 31
};

// The month and year a month file's name stands for; nothing for any other name.
struct MonthOfFile {
    int month;
    int year;
    weatherlog::Naming naming;
};
std::optional<MonthOfFile> MonthOfName(std::string_view name);

// The months of `dir`, in no particular order, one for each month and year: where two files hold the same month
// (the two conventions, or two letter cases), the one in this release's convention and in capitals counts. A file
// that cannot be read is left out; a short last record is not a day.
std::vector<LoggedMonth> LoadMonths(const std::filesystem::path& dir);

}  // namespace nimbrel::companion
