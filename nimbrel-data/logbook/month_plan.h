#pragma once
// What one month file becomes when days come into it, worked out from the records it holds and the days that
// come, before anything is written: which records are written where, what stays, and why the month cannot take
// the days. A month file holds no gaps: its days run from day 1 on, record n being day n.
#include <optional>
#include <string>
#include <vector>

#include "log/records/day_record.h"
#include "nimbrel-data/logbook/month_import.h"

namespace nimbrel::companion {

// A reason the month cannot take the days; nothing is written when there is one.
struct PlanProblem {
    bool ofMonthFile = false;  // about the month file as it stands, rather than a line of the source
    int line = 0;              // the source's line, or 0
    std::string message;
};

struct MonthPlan {
    int first = 0;                               // the day of written.front(); 0 when nothing is written
    std::vector<weatherlog::DayRecord> written;  // the records written from day `first` on, their day fields set
    int keptFirst = 0, keptLast = 0;             // --append: the source's days that the month holds already
    int stayFirst = 0, stayLast = 0;             // --replace: the month's days after the last one written
    std::string stopped;                         // --until-gap: the gap the written days stop at, and why
    std::vector<PlanProblem> problems;
    int Last() const { return first + static_cast<int>(written.size()) - 1; }
};

// The plan for `incoming` into the month that holds `stored` (every whole record; nothing when there is no file).
// `fileName` and the month's label name the month in messages.
MonthPlan PlanMonth(const std::optional<std::vector<weatherlog::DayRecord>>& stored, const IncomingMonth& incoming,
                    ImportMode mode, bool untilGap, const std::string& fileName);

// "day 4", "days 1 to 3".
std::string DayRange(int first, int last);

}  // namespace nimbrel::companion
