#include "nimbrel-data/logbook/month_plan.h"

#include <gtest/gtest.h>

#include "log/records/testing/day_builder.h"

namespace nimbrel::companion {
namespace {

using weatherlog::DayRecord;
using weatherlog::testing::Day;

// Days numbered as given (0: the day after the one before), each a line of its own.
IncomingMonth Coming(std::vector<int> numbers, std::map<int, std::string> unmade = {}) {
    IncomingMonth month{{7, 1992, weatherlog::Naming::Current}, {}, std::move(unmade)};
    for (size_t i = 0; i < numbers.size(); ++i)
        month.days.push_back({numbers[i], Day(0, 70, 50, 30, 60, 55, 0, 'N', 10), static_cast<int>(i) + 2, {}});
    return month;
}

std::vector<DayRecord> Stored(int count) {
    std::vector<DayRecord> days;
    for (int16_t n = 1; n <= count; ++n) days.push_back(Day(n, 60, 40, 30, 50, 45, 0, 'N', 80));
    return days;
}

TEST(MonthPlan, WhatIsWrittenKeptAndRefusedForEachMonthAsItStands) {
    struct Case {
        const char* label;
        std::optional<std::vector<DayRecord>> stored;
        IncomingMonth incoming;
        ImportMode mode;
        bool untilGap;
        int first, last, keptFirst, keptLast, stayFirst, stayLast;
        std::string problem;  // the first, or ""
    };
    const Case cases[] = {
        {"a new month", std::nullopt, Coming({1, 2, 3}), ImportMode::New, false, 1, 3, 0, 0, 0, 0, ""},
        {"rows without days after the stored", Stored(2), Coming({0, 0}), ImportMode::Append, false, 3, 4, 0, 0, 0, 0,
         ""},
        {"days stored are kept", Stored(3), Coming({2, 3, 4}), ImportMode::Append, false, 4, 4, 2, 3, 0, 0, ""},
        {"a day twice among those kept", Stored(3), Coming({2, 2, 4}), ImportMode::Append, false, 0, 0, 0, 0, 0, 0,
         "day 2 again (also line 2)"},
        {"fewer days than stored", Stored(5), Coming({1, 2}), ImportMode::Replace, false, 1, 2, 0, 0, 3, 5, ""},
        {"a day the source cannot make at the end", std::nullopt, Coming({1, 2}, {{3, "no rain sum"}}), ImportMode::New,
         false, 0, 0, 0, 0, 0, 0,
         "day 3 cannot be made (no rain sum): a month file holds no gaps (--until-gap writes days 1 to 2 and stops "
         "there)"},
        {"which --until-gap stops at", std::nullopt, Coming({1, 2}, {{3, "no rain sum"}}), ImportMode::New, true, 1, 2,
         0, 0, 0, 0, ""},
        {"a gap at the start of what is added", Stored(3), Coming({5}), ImportMode::Append, true, 0, 0, 0, 0, 0, 0,
         "day 4 is missing: the days added to NIM-1992.JUL go on after its day 3 without a gap"},
        {"past the 31st", std::nullopt, Coming({30, 31, 32}), ImportMode::New, false, 0, 0, 0, 0, 0, 0,
         "day 32: a month holds at most 31 days"},
    };
    for (const Case& c : cases) {
        const MonthPlan plan = PlanMonth(c.stored, c.incoming, c.mode, c.untilGap, "NIM-1992.JUL");
        EXPECT_EQ(plan.problems.empty() ? "" : plan.problems.front().message, c.problem) << c.label;
        EXPECT_EQ(plan.first, c.first) << c.label;
        if (plan.first > 0) {
            EXPECT_EQ(plan.Last(), c.last) << c.label;
        }
        EXPECT_EQ(std::pair(plan.keptFirst, plan.keptLast), std::pair(c.keptFirst, c.keptLast)) << c.label;
        EXPECT_EQ(std::pair(plan.stayFirst, plan.stayLast), std::pair(c.stayFirst, c.stayLast)) << c.label;
        for (size_t i = 0; i < plan.written.size(); ++i)
            EXPECT_EQ(plan.written[i].day, plan.first + static_cast<int>(i)) << c.label;
    }
}

}  // namespace
}  // namespace nimbrel::companion
