#pragma once
// The weather log of a folder as the scorecard reads it (ReadEveryMonth, month_files.h: one file for each month,
// at most 31 days), its days looked up by date.
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "log/records/day_record.h"
#include "nimbrel-data/logbook/month_files.h"
#include "values/civil_date.h"

namespace nimbrel::companion {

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
    explicit LogDays(const std::vector<LogMonth>& months);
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
