#pragma once
// The weather log of a folder as the scorecard reads it: one file for each month, found and read by the shared
// month loading (month_files.h) with the program's own naming and codec, and its days looked up by date.
#include <filesystem>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "log/month_file.h"
#include "values/civil_date.h"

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

// The recorded days of a calendar month (every year kept, NOYEAR files included), and how many of them have
// precipitation (above 0, or snow "Y").
struct MonthClimate {
    int wet = 0;
    int kept = 0;
    // wet / kept: the climatology of the month; nothing when no day is kept.
    std::optional<double> Share() const;
};

// The days of the log by date, and the climate of each calendar month.
class LogDays {
public:
    explicit LogDays(const std::vector<LoggedMonth>& months);
    // The record of `date`; nullptr when the log has none (and before the year 1: a NOYEAR file's days have no
    // date).
    const weatherlog::DayRecord* Day(values::CivilDate date) const;
    // Of calendar month 1 to 12.
    MonthClimate Climate(int month) const;

private:
    std::map<std::pair<int, int>, std::vector<weatherlog::DayRecord>> months_;  // by year and month
    std::map<int, MonthClimate> climates_;                                      // by calendar month
};

}  // namespace nimbrel::companion
