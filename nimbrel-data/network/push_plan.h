#pragma once
// What a push sends: the folder's days set against the days the server holds for the station. A day is sent when
// the server lacks it or holds another record for it (compared byte for byte, as the month file holds it), and
// with pruning, a day the server holds and the folder does not is deleted. Unchanged days are not sent at all.
#include <cstddef>
#include <vector>

#include "log/records/day_record.h"
#include "values/civil_date.h"

namespace nimbrel::companion::network {

struct DatedDay {
    values::CivilDate date;
    weatherlog::DayRecord record;
};

// A month's days, in date order.
struct MonthOfDays {
    int year = 0;
    int month = 1;
    std::vector<DatedDay> days;
};

struct PushPlan {
    std::vector<MonthOfDays> months;           // the months with a day to send, each with only those days
    std::vector<values::CivilDate> deletions;  // in date order; only when pruning
    size_t DaysToSend() const;
};

// `folder` in date order, `server` in any order.
PushPlan PlanPush(const std::vector<MonthOfDays>& folder, const std::vector<DatedDay>& server, bool prune);

}  // namespace nimbrel::companion::network
