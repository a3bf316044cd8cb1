#include "nimbrel-data/forecast/verification.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "log/records/testing/day_builder.h"

namespace nimbrel::companion {
namespace {

using weatherlog::DayRecord;

// A day of the log: American (30 inches) unless a barometer in millibars is given.
DayRecord Day(int16_t high, float precipitation, char snow, int16_t cover, float barometer = 30) {
    return weatherlog::testing::Day(1, high, high, barometer, high, high, precipitation, snow, cover);
}

TEST(Verification, PhrasesAndTheirChecks) {
    struct Case {
        int phrase;
        std::optional<Check> check;
    };
    const Case cases[] = {
        {1, Check::NextDayClear},     {2, Check::Clearing},    {3, Check::Increasing},
        {4, Check::NextDayOvercast},  {5, Check::NextDayWet},  {6, Check::SameOrNextDayWet},
        {7, Check::SameOrNextDayWet}, {8, std::nullopt},       {9, Check::NextDayWet},
        {10, Check::NextDayDry},      {11, Check::NextDayDry}, {12, std::nullopt},
        {14, std::nullopt},           {16, Check::Colder},     {17, Check::Warmer},
        {18, Check::Steady},          {19, Check::NextDayWet}, {23, std::nullopt},
        {24, std::nullopt},           {25, Check::NextDayWet}, {26, Check::NextDayWet},
        {29, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckOf(c.phrase), c.check) << c.phrase;
    EXPECT_EQ(ChanceOf(23), 0.2);
    EXPECT_EQ(ChanceOf(26), 0.8);
    EXPECT_EQ(ChanceOf(22), std::nullopt);
    EXPECT_EQ(ChanceOf(27), std::nullopt);
}

TEST(Verification, PrecipitationIsAnAmountAboveZeroOrSnow) {
    EXPECT_TRUE(Wet(Day(50, 0.01f, 'N', 0)));
    EXPECT_TRUE(Wet(Day(50, 0, 'Y', 0)));
    EXPECT_FALSE(Wet(Day(50, 0, 'N', 0)));
    EXPECT_FALSE(Wet(Day(50, -1, 'y', 0)));  // the program stores snow as "Y"
    EXPECT_FALSE(Wet(Day(50, std::nanf(""), 'N', 0)));
}

// Each threshold at its edge, both units; a record missing, or two days in different units, leave it unverified.
TEST(Verification, EachCheckAtItsThresholds) {
    const DayRecord dry50 = Day(50, 0, 'N', 50), wet50 = Day(50, 0.2f, 'N', 50);
    const DayRecord metric10 = Day(10, 0, 'N', 50, 1013);
    struct Case {
        const char* name;
        Check check;
        std::optional<DayRecord> day, next;
        Verdict verdict;
    };
    const Case cases[] = {
        {"rain next day", Check::NextDayWet, dry50, wet50, Verdict::Verified},
        {"snow next day", Check::NextDayWet, dry50, Day(30, 0, 'Y', 90), Verdict::Verified},
        {"dry next day", Check::NextDayWet, wet50, dry50, Verdict::Failed},
        {"no next day", Check::NextDayWet, wet50, std::nullopt, Verdict::Unverified},
        {"no day needed", Check::NextDayWet, std::nullopt, wet50, Verdict::Verified},
        {"wet the same day", Check::SameOrNextDayWet, wet50, std::nullopt, Verdict::Verified},
        {"wet the next day", Check::SameOrNextDayWet, std::nullopt, wet50, Verdict::Verified},
        {"dry both days", Check::SameOrNextDayWet, dry50, dry50, Verdict::Failed},
        {"dry, the next day not kept", Check::SameOrNextDayWet, dry50, std::nullopt, Verdict::Unverified},
        {"the day not kept, dry next", Check::SameOrNextDayWet, std::nullopt, dry50, Verdict::Unverified},
        {"ending: dry next day", Check::NextDayDry, wet50, dry50, Verdict::Verified},
        {"ending: snow next day", Check::NextDayDry, wet50, Day(30, 0, 'Y', 90), Verdict::Failed},
        {"clear at 30 %", Check::NextDayClear, std::nullopt, Day(50, 0, 'N', 30), Verdict::Verified},
        {"clear at 31 %", Check::NextDayClear, std::nullopt, Day(50, 0, 'N', 31), Verdict::Failed},
        {"overcast at 70 %", Check::NextDayOvercast, std::nullopt, Day(50, 0, 'N', 70), Verdict::Verified},
        {"overcast at 69 %", Check::NextDayOvercast, std::nullopt, Day(50, 0, 'N', 69), Verdict::Failed},
        {"clearing", Check::Clearing, dry50, Day(50, 0, 'N', 49), Verdict::Verified},
        {"clearing, as cloudy", Check::Clearing, dry50, dry50, Verdict::Failed},
        {"clearing, the day not kept", Check::Clearing, std::nullopt, dry50, Verdict::Unverified},
        {"increasing", Check::Increasing, dry50, Day(50, 0, 'N', 51), Verdict::Verified},
        {"increasing, as cloudy", Check::Increasing, dry50, dry50, Verdict::Failed},
        {"colder by 3 F", Check::Colder, dry50, Day(47, 0, 'N', 50), Verdict::Verified},
        {"colder by 2 F", Check::Colder, dry50, Day(48, 0, 'N', 50), Verdict::Failed},
        {"colder by 2 C", Check::Colder, metric10, Day(8, 0, 'N', 50, 1013), Verdict::Verified},
        {"colder by 1 C", Check::Colder, metric10, Day(9, 0, 'N', 50, 1013), Verdict::Failed},
        {"warmer by 3 F", Check::Warmer, dry50, Day(53, 0, 'N', 50), Verdict::Verified},
        {"warmer by 2 F", Check::Warmer, dry50, Day(52, 0, 'N', 50), Verdict::Failed},
        {"warmer by 2 C", Check::Warmer, metric10, Day(12, 0, 'N', 50, 1013), Verdict::Verified},
        {"steady within 2 F", Check::Steady, dry50, Day(48, 0, 'N', 50), Verdict::Verified},
        {"steady, 3 F warmer", Check::Steady, dry50, Day(53, 0, 'N', 50), Verdict::Failed},
        {"steady within 1 C", Check::Steady, metric10, Day(11, 0, 'N', 50, 1013), Verdict::Verified},
        {"steady, 2 C colder", Check::Steady, metric10, Day(8, 0, 'N', 50, 1013), Verdict::Failed},
        {"F then C", Check::Steady, dry50, metric10, Verdict::Unverified},
        {"steady, no next day", Check::Steady, dry50, std::nullopt, Verdict::Unverified},
    };
    for (const Case& c : cases) {
        const DayRecord* day = c.day ? &*c.day : nullptr;
        const DayRecord* next = c.next ? &*c.next : nullptr;
        EXPECT_EQ(Verify(c.check, day, next), c.verdict) << c.name;
    }
}

}  // namespace
}  // namespace nimbrel::companion
