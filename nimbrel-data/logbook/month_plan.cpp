#include "nimbrel-data/logbook/month_plan.h"

#include <algorithm>

#include "nimbrel-data/logbook/month_files.h"

namespace nimbrel::companion {

std::string DayRange(int first, int last) {
    return first == last ? "day " + std::to_string(first)
                         : "days " + std::to_string(first) + " to " + std::to_string(last);
}

MonthPlan PlanMonth(const std::optional<std::vector<weatherlog::DayRecord>>& stored, const IncomingMonth& incoming,
                    ImportMode mode, bool untilGap, const std::string& fileName) {
    MonthPlan plan;
    auto refuse = [&](bool ofMonthFile, int line, std::string message) {
        plan.problems.push_back({ofMonthFile, line, std::move(message)});
        return plan;
    };
    const int count = stored ? static_cast<int>(stored->size()) : 0;
    if (incoming.days.empty() && incoming.unmade.empty()) return refuse(false, 0, "no days to import");
    if (count > 0 && mode == ImportMode::New)
        return refuse(true, 0,
                      "holds " + DayRange(1, count) + " already: give --append to go on after day " +
                          std::to_string(count) + ", or --replace to rewrite it from day 1");

    // Where the days start.
    int start = 1;
    if (mode == ImportMode::Append && count > 0) {
        for (int n = 1; n <= count; ++n)
            if ((*stored)[n - 1].day != n)
                return refuse(true, 0,
                              "record " + std::to_string(n) + " holds day " + std::to_string((*stored)[n - 1].day) +
                                  ": a damaged month file (see nimbrel-data check), nothing added to it");
        start = count + 1;
    }
    std::vector<IncomingDay> days = incoming.days;
    for (size_t i = 0; i < days.size(); ++i)
        if (days[i].day == 0) days[i].day = i == 0 ? start : days[i - 1].day + 1;
    std::stable_sort(days.begin(), days.end(),
                     [](const IncomingDay& a, const IncomingDay& b) { return a.day < b.day; });
    for (size_t i = 0; i < days.size(); ++i) {
        const IncomingDay& d = days[i];
        if (d.day > weatherlog::kMonthDays)
            return refuse(false, d.line, "day " + std::to_string(d.day) + ": a month holds at most 31 days");
        if (i > 0 && d.day == days[i - 1].day)
            refuse(false, d.line,
                   "day " + std::to_string(d.day) + " again (also " +
                       (days[i - 1].label.empty() ? "line " + std::to_string(days[i - 1].line) : days[i - 1].label) +
                       ")");
    }
    if (!plan.problems.empty()) return plan;

    // The days the month holds already are kept; the rest must run on from `start` without a gap.
    size_t from = 0;
    while (from < days.size() && days[from].day < start) ++from;
    if (from > 0) plan.keptFirst = days.front().day, plan.keptLast = days[from - 1].day;
    size_t to = from;
    int expected = start;
    while (to < days.size() && days[to].day == expected) ++to, ++expected;
    const bool gap = to < days.size() || incoming.unmade.lower_bound(expected) != incoming.unmade.end();
    if (gap) {
        const auto unmade = incoming.unmade.find(expected);
        const std::string what =
            "day " + std::to_string(expected) +
            (unmade == incoming.unmade.end() ? " is missing" : " cannot be made (" + unmade->second + ")");
        if (expected == 1) {
            const std::string firstGiven =
                days.empty() ? "" : " (the first day here is day " + std::to_string(days.front().day) + ")";
            return refuse(false, 0,
                          what + firstGiven + ": a month file holds its days from day 1 on, so " +
                              MonthLabel(incoming.month.month, incoming.month.year) +
                              " cannot be stored as a month file without it");
        }
        if (expected == start)
            return refuse(false, 0,
                          what + ": the days added to " + fileName + " go on after its day " + std::to_string(count) +
                              " without a gap");
        if (!untilGap)
            return refuse(false, 0,
                          what + ": a month file holds no gaps (--until-gap writes " + DayRange(start, expected - 1) +
                              " and stops there)");
        plan.stopped = what;
    }
    if (to > from) plan.first = start;
    for (size_t i = from; i < to; ++i) {
        plan.written.push_back(days[i].record);
        plan.written.back().day = static_cast<int16_t>(days[i].day);
    }
    if (mode == ImportMode::Replace && count > plan.Last() && plan.first > 0)
        plan.stayFirst = plan.Last() + 1, plan.stayLast = count;
    return plan;
}

}  // namespace nimbrel::companion
