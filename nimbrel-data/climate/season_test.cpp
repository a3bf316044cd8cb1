// The frost season, growing degree days and spells of a season's year.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "nimbrel-data/climate/testing/days.h"

#include "nimbrel-data/climate/frost_season.h"
#include "nimbrel-data/climate/growing_degree_days.h"
#include "nimbrel-data/climate/spells.h"

namespace nimbrel::companion::climate {
namespace {

constexpr UnitSystem kAmerican = UnitSystem::American;

CivilDate Next(CivilDate d) {
    if (++d.day > values::DaysInMonth(d.year, d.month)) d.day = 1, ++d.month;
    if (d.month > 12) d.month = 1, ++d.year;
    return d;
}

auto Key(CivilDate d) { return std::tuple(d.year, d.month, d.day); }
struct Before {
    bool operator()(CivilDate a, CivilDate b) const { return Key(a) < Key(b); }
};
using Lows = std::map<CivilDate, double, Before>;
using Dates = std::set<CivilDate, Before>;

// Every day of the season but `skipped`, with a low of `usual` but on the days of `lows`.
FrostSeason FrostOf(SeasonPeriod period, double usual, const Lows& lows, const Dates& skipped = {},
                    double threshold = 32) {
    FrostFinder finder(period, threshold);
    for (CivilDate d = period.first; Key(d) <= Key(period.last); d = Next(d)) {
        if (skipped.count(d)) continue;
        const auto low = lows.find(d);
        finder.Add(d, low == lows.end() ? usual : low->second);
    }
    return finder.Result();
}

// 1993 in the north: lows of 40 but frosts on 10 February (28), 20 April (31), 15 October (32.4, 32 in whole
// degrees) and 20 November (20); 1 May's 32.6 is 33, no frost. From 20 April to 15 October: 10 days of April, 31,
// 30, 31, 31, 30, 14 of October: 177 days strictly between.
const Lows kNorthLows = {
    {{1993, 2, 10}, 28}, {{1993, 4, 20}, 31}, {{1993, 5, 1}, 32.6}, {{1993, 10, 15}, 32.4}, {{1993, 11, 20}, 20}};

TEST(ClimateFrostSeason, TheLastFrostOfSpringAndTheFirstOfAutumn) {
    const SeasonPeriod period = SeasonOf(1993, Hemisphere::Northern);
    struct Case {
        const char* what;
        Dates skipped;
        Frost spring;
        Frost autumn;
        int frostFree;
    };
    const Frost april{{1993, 4, 20}, 31, FrostBound::Exact};
    const Frost october{{1993, 10, 15}, 32.4, FrostBound::Exact};
    auto bound = [](Frost f, FrostBound b) { return f.bound = b, f; };
    const Case cases[] = {
        {"every day", {}, april, october, 177},
        {"days missing before the spring frost and after the autumn frost",
         {{1993, 2, 11}, {1993, 4, 19}, {1993, 10, 16}, {1993, 12, 31}},
         april,
         october,
         177},
        {"30 June missing", {{1993, 6, 30}}, bound(april, FrostBound::NotEarlier), october, 177},
        {"1 July missing", {{1993, 7, 1}}, april, bound(october, FrostBound::NotLater), 177},
        {"the October frost missing", {{1993, 10, 15}}, april, {{1993, 11, 20}, 20, FrostBound::NotLater}, 177 + 36},
    };
    for (const Case& c : cases) {
        const FrostSeason s = FrostOf(period, 40, kNorthLows, c.skipped);
        EXPECT_EQ(s.lastSpring, c.spring) << c.what;
        EXPECT_EQ(s.firstAutumn, c.autumn) << c.what;
        EXPECT_EQ(s.frostFreeDays, c.frostFree) << c.what;
    }
}

TEST(ClimateFrostSeason, AnotherThreshold) {
    const FrostSeason s = FrostOf(SeasonOf(1993, Hemisphere::Northern), 40, kNorthLows, {}, 28);
    EXPECT_EQ(s.lastSpring, (Frost{{1993, 2, 10}, 28, FrostBound::Exact}));
    EXPECT_EQ(s.firstAutumn, (Frost{{1993, 11, 20}, 20, FrostBound::Exact}));
    EXPECT_EQ(s.frostFreeDays, 18 + 31 + 30 + 31 + 30 + 31 + 31 + 30 + 31 + 19);
}

TEST(ClimateFrostSeason, ASeasonWithoutFrost) {
    const FrostSeason s = FrostOf(SeasonOf(1993, Hemisphere::Northern), 40, {});
    EXPECT_FALSE(s.lastSpring);
    EXPECT_FALSE(s.firstAutumn);
    EXPECT_FALSE(s.frostFreeDays);
    EXPECT_EQ(s.springDaysRecorded, 181);
    EXPECT_EQ(s.autumnDaysRecorded, 184);
    const FrostSeason oneSide = FrostOf(SeasonOf(1993, Hemisphere::Northern), 40, {{{1993, 3, 3}, 30}});
    EXPECT_TRUE(oneSide.lastSpring);
    EXPECT_FALSE(oneSide.firstAutumn);
    EXPECT_FALSE(oneSide.frostFreeDays);
}

// The southern season of 1993 runs from 1 July 1993 to 30 June 1994, its spring before 1 January: frosts on
// 15 July (25), 25 August (30), 5 May 1994 (31) and 10 June 1994 (20). From 25 August to 5 May: 6 days of August,
// 30, 31, 30, 31, 31, 28, 31, 30, 4 of May: 252 days between.
TEST(ClimateFrostSeason, ASouthernYear) {
    const SeasonPeriod period = SeasonOf(1993, Hemisphere::Southern);
    EXPECT_EQ(Key(period.first), Key(CivilDate{1993, 7, 1}));
    EXPECT_EQ(Key(period.last), Key(CivilDate{1994, 6, 30}));
    FrostFinder outside(period, 32);
    outside.Add({1993, 6, 30}, 10);  // before the season: left out
    EXPECT_FALSE(outside.Result().lastSpring || outside.Result().firstAutumn);
    const Lows lows = {{{1993, 7, 15}, 25}, {{1993, 8, 25}, 30}, {{1994, 5, 5}, 31}, {{1994, 6, 10}, 20}};
    const FrostSeason s = FrostOf(period, 50, lows);
    EXPECT_EQ(s.lastSpring, (Frost{{1993, 8, 25}, 30, FrostBound::Exact}));
    EXPECT_EQ(s.firstAutumn, (Frost{{1994, 5, 5}, 31, FrostBound::Exact}));
    EXPECT_EQ(s.frostFreeDays, 252);
    EXPECT_EQ(SeasonYearOf({1994, 3, 1}, Hemisphere::Southern), 1993);
    EXPECT_EQ(SeasonYearOf({1994, 7, 1}, Hemisphere::Southern), 1994);
    EXPECT_EQ(HemisphereOf(-33.9), Hemisphere::Southern);
    EXPECT_EQ(HemisphereOf(0), Hemisphere::Northern);
}

TEST(ClimateGrowingDegreeDays, TheModifiedMethod) {
    struct Case {
        double high, low, base, cap, gdd;
    };
    const Case cases[] = {
        {60, 40, 50, 86, 5},    // the low raised to 50: (60 + 50) / 2 - 50
        {90, 70, 50, 86, 28},   // the high capped at 86: (86 + 70) / 2 - 50
        {45, 30, 50, 86, 0},    // both raised to the base
        {100, 90, 50, 86, 38},  // only the high is capped: (86 + 90) / 2 - 50
        {20, 5, 10, 30, 5},     // Celsius: (20 + 10) / 2 - 10
        {35, 25, 10, 30, 17.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GrowingDegreeDays(c.high, c.low, c.base, c.cap), c.gdd) << c.high << "/" << c.low;
}

TEST(ClimateGrowingDegreeDays, SummedToEachMonthsEndFromTheSeasonsStart) {
    GrowingSeason north(SeasonOf(1993, Hemisphere::Northern), 50, 86);
    north.Add({1993, 1, 10}, 60, 40);  // 5
    north.Add({1993, 1, 11}, 60, 40);  // 5
    north.Add({1993, 3, 1}, 90, 70);   // 28
    north.Add({1994, 1, 1}, 90, 70);   // another season
    const auto sums = north.ByMonthEnd();
    EXPECT_EQ(sums[0], 10);
    EXPECT_FALSE(sums[1]);  // February has no day
    EXPECT_EQ(sums[2], 38);
    EXPECT_FALSE(sums[11]);
    EXPECT_EQ(north.Total(), 38);
    EXPECT_FALSE(GrowingSeason(SeasonOf(1993, Hemisphere::Northern), 50, 86).Total());

    GrowingSeason south(SeasonOf(1993, Hemisphere::Southern), 50, 86);
    south.Add({1993, 7, 1}, 60, 40);   // 5
    south.Add({1994, 1, 20}, 90, 70);  // 28
    south.Add({1994, 6, 30}, 60, 40);  // 5
    const auto southern = south.ByMonthEnd();
    EXPECT_EQ(southern[6], 5);   // July 1993
    EXPECT_EQ(southern[0], 33);  // January 1994
    EXPECT_EQ(southern[5], 38);  // June 1994: the season's total
}

// January 1993, amounts in inches: 1-3 dry, 4-5 wet, 6-8 dry (as long as 1-3: the first stays), 9 not recorded,
// 10-13 dry (the longest), 14 0.004 (dry at the entry precision), 15 -0.5 (dry), 16 0.005 (wet), then 30 January
// to 2 February wet across the month's end (the longest wet).
TEST(ClimateSpells, TheLongestDryAndWetSpells) {
    SpellFinder spells(kAmerican);
    const std::map<int, double> january = {{1, 0},      {2, 0},     {3, 0},      {4, 0.5},  {5, 0.01}, {6, 0},
                                           {7, 0},      {8, 0},     {10, 0},     {11, 0},   {12, 0},   {13, 0},
                                           {14, 0.004}, {15, -0.5}, {16, 0.005}, {30, 0.2}, {31, 0.1}};
    for (const auto& [day, amount] : january) spells.Add({1993, 1, day}, amount);
    spells.Add({1993, 2, 1}, 1.0);
    spells.Add({1993, 2, 2}, 0.02);
    spells.Add({1993, 2, 3}, 0);
    EXPECT_EQ(spells.LongestDry(), (Spell{6, {1993, 1, 10}, {1993, 1, 15}}));
    EXPECT_EQ(spells.LongestWet(), (Spell{4, {1993, 1, 30}, {1993, 2, 2}}));
}

TEST(ClimateSpells, OfTwoEquallyLongTheFirst) {
    SpellFinder spells(UnitSystem::Metric);
    for (int day : {1, 2, 4, 5}) spells.Add({1993, 1, day}, 0.2);  // 0.2 mm: neither dry nor wet
    EXPECT_FALSE(spells.LongestDry());
    EXPECT_FALSE(spells.LongestWet());
    for (int day : {10, 11, 13, 14}) spells.Add({1993, 1, day}, 0.3);
    EXPECT_EQ(spells.LongestWet(), (Spell{2, {1993, 1, 10}, {1993, 1, 11}}));
}

}  // namespace
}  // namespace nimbrel::companion::climate
