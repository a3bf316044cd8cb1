#include "nimbrel-data/chart/timeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "nimbrel-data/chart/chart_fixtures.h"

namespace nimbrel::chart {
namespace {

TEST(Timeline, JoinsMonthsAlongTheirCalendarDays) {
    std::vector<Timeline> timelines = Timelines(testing::JoinedWinter1993());
    ASSERT_EQ(timelines.size(), 1u);
    const std::vector<Slot>& slots = timelines[0].slots;
    ASSERT_EQ(slots.size(), 31u + 28u);
    EXPECT_TRUE(timelines[0].heading.empty());
    EXPECT_FALSE(slots[0].joinsPrevious);
    EXPECT_EQ(slots[19].day, 20);
    EXPECT_TRUE(std::isfinite(slots[19].high));
    for (int i = 20; i < 31; ++i) EXPECT_TRUE(std::isnan(slots[i].high)) << "January " << slots[i].day;
    EXPECT_EQ(slots[31].month, 2);
    EXPECT_EQ(slots[31].day, 1);
    EXPECT_TRUE(slots[31].joinsPrevious);
}

TEST(Timeline, BreaksLinesOnlyBetweenMonthsThatDoNotFollowEachOther) {
    struct Case {
        int firstMonth, firstYear, secondMonth, secondYear;
        bool joins;
    };
    const Case cases[] = {
        {1, 1992, 2, 1992, true},   {12, 1992, 1, 1993, true}, {1, 1992, 3, 1992, false},
        {12, 1992, 1, 1992, false}, {3, 1992, 3, 1993, false}, {2, 1992, 2, 1992, false},
    };
    for (const Case& c : cases) {
        ChartRequest request;
        request.layout = MonthLayout::Joined;
        request.months = {{c.firstMonth, c.firstYear, {}}, {c.secondMonth, c.secondYear, {}}};
        std::vector<Slot> slots = Timelines(request)[0].slots;
        size_t second = CalendarDays(c.firstMonth, c.firstYear);
        ASSERT_LT(second, slots.size());
        EXPECT_EQ(slots[second].joinsPrevious, c.joins)
            << c.firstMonth << "/" << c.firstYear << " then " << c.secondMonth << "/" << c.secondYear;
    }
}

TEST(Timeline, GivesEachMonthDrawnApartItsHeadingAndEveryDayItHolds) {
    ChartRequest request;
    request.months = {{2, 1992, {{31, 40, 30, 0, 30}}}, {2, 1993, {}}, {2, 1900, {}}, {2, 2000, {}}};
    std::vector<Timeline> timelines = Timelines(request);
    ASSERT_EQ(timelines.size(), 4u);
    EXPECT_EQ(timelines[0].heading, "February 1992");
    EXPECT_EQ(timelines[0].slots.size(), 31u);  // a month file may hold 31 days, even in February
    EXPECT_EQ(timelines[1].slots.size(), 28u);
    EXPECT_EQ(timelines[2].slots.size(), 28u);
    EXPECT_EQ(timelines[3].slots.size(), 29u);
    request.months.resize(1);
    EXPECT_EQ(Timelines(request)[0].heading, "");
}

TEST(Timeline, LabelsAsManyDaysAsHaveRoom) {
    // Labels as wide as their text, `spacing` apart from one day to the next, at least one apart from each other.
    auto labelled = [](const ChartRequest& request, double spacing) {
        Timeline timeline = Timelines(request)[0];
        std::vector<DayLabel> labels = FittingLabels(
            timeline,
            [spacing](const DayLabel& label) {
                double half = label.text.size() / 2.0;
                return std::pair<double, double>(label.slot * spacing - half, label.slot * spacing + half);
            },
            1);
        std::string texts;
        for (const DayLabel& label : labels) texts += (texts.empty() ? "" : " ") + label.text;
        return texts;
    };
    ChartRequest january = testing::January1992();
    ChartRequest year;
    year.layout = MonthLayout::Joined;
    for (int m = 1; m <= 12; ++m) year.months.push_back({m, 1992, {}});
    ChartRequest decade = year;
    for (int y = 1993; y <= 2001; ++y)
        for (int m = 1; m <= 12; ++m) decade.months.push_back({m, y, {}});
    struct Case {
        std::string name;
        ChartRequest request;
        double spacing;
        std::string labels;
    };
    const Case cases[] = {
        {"a month with room for all", january, 3,
         "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31"},
        {"a month with room for every other", january, 2, "1 3 5 7 9 11 13 15 17 19 21 23 25 27 29 31"},
        {"a month with room for every fifth", january, 1, "1 5 10 15 20 25 30"},
        {"a month with room for the first", january, 0.2, "1"},
        {"a year joined", year, 0.2, "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec"},
        {"a year joined with room for mid-month", year, 0.3,
         "Jan 15 Feb 15 Mar 15 Apr 15 May 15 Jun 15 Jul 15 Aug 15 Sep 15 Oct 15 Nov 15 Dec 15"},
        {"a year joined with room for two days a month", year, 0.4,
         "Jan 10 20 Feb 10 20 Mar 10 20 Apr 10 20 May 10 20 Jun 10 20 "
         "Jul 10 20 Aug 10 20 Sep 10 20 Oct 10 20 Nov 10 20 Dec 10 20"},
        {"ten years, with room for not even every January", decade, 0.01, "Jan Jan Jan Jan Jan"},
    };
    for (const Case& c : cases) EXPECT_EQ(labelled(c.request, c.spacing), c.labels) << c.name;
}

}  // namespace
}  // namespace nimbrel::chart
