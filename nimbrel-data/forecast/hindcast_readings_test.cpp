#include "nimbrel-data/forecast/hindcast_readings.h"

#include <gtest/gtest.h>

#include <string>

#include "log/records/testing/day_builder.h"

namespace nimbrel::companion {
namespace {

using weatherlog::DayRecord;

DayRecord Day(float barometer, int16_t cover = 50, float precipitation = 0, int16_t high = 61) {
    return weatherlog::testing::Day(2, high, 40, barometer, 50, 45, precipitation, 'N', cover);
}

TEST(HindcastReadings, TheTendencyFromTheDayBefore) {
    struct Case {
        float before, day;
        char tendency;
    };
    const Case cases[] = {
        {30.10f, 30.12f, 'R'},   {30.10f, 30.11f, 'S'},   {30.10f, 30.08f, 'F'},
        {30.10f, 30.09f, 'S'},   {29.99f, 30.01f, 'R'},   {1013.0f, 1013.7f, 'R'},
        {1013.0f, 1013.6f, 'S'}, {1013.7f, 1013.0f, 'F'}, {30.00f, 1016.6f, 'R'},  // 30 inches are 1015.9 millibars
        {1015.9f, 30.00f, 'S'},  // and 1015.9 millibars 29.9995 inches, 30.00 at the hundredth
        {1016.6f, 30.00f, 'F'},
    };
    for (const Case& c : cases) {
        const DayRecord before = Day(c.before), day = Day(c.day);
        const std::optional<forecast::JournalEntry> entry = HindcastEntry("t", day, &before, 4);
        ASSERT_TRUE(entry) << c.before << " to " << c.day;
        EXPECT_EQ(entry->observation.tendency, c.tendency) << c.before << " to " << c.day;
    }
}

TEST(HindcastReadings, TheSkyFromTheCloudCover) {
    struct Case {
        int16_t cover;
        float precipitation;
        int16_t sky;
    };
    const Case cases[] = {{0, 0, 1},  {10, 0, 1},  {11, 0, 2},    {40, 0, 2},  {41, 0, 3},    {70, 0, 3},
                          {71, 0, 4}, {100, 0, 4}, {71, 0.1f, 5}, {100, 2, 5}, {70, 0.5f, 3}, {5, 0.5f, 1}};
    const DayRecord before = Day(30);
    for (const Case& c : cases) {
        const std::optional<forecast::JournalEntry> entry =
            HindcastEntry("t", Day(30, c.cover, c.precipitation), &before, 4);
        ASSERT_TRUE(entry) << c.cover;
        EXPECT_EQ(entry->observation.skyCondition, c.sky) << c.cover << " % and " << c.precipitation;
    }
}

TEST(HindcastReadings, TheEntryTheProgramWouldHaveWritten) {
    const DayRecord before = Day(1020.0f), day = Day(1012.4f, 45, 0, 9);
    const std::optional<forecast::JournalEntry> entry = HindcastEntry("2026-03-02T00:00:00", day, &before, 7);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->time, "2026-03-02T00:00:00");
    EXPECT_EQ(entry->units, values::UnitSystem::Metric);
    const forecast::Observation& obs = entry->observation;
    EXPECT_EQ(obs.pressureMb, 1012);
    EXPECT_NEAR(obs.pressureInHg, 29.884, 0.001);
    EXPECT_EQ(obs.tendency, 'F');
    EXPECT_EQ(obs.skyCondition, 3);
    EXPECT_EQ(obs.temperature, 9);
    EXPECT_EQ(obs.windDirection, 7);
    EXPECT_EQ(entry->rules, std::vector<int>{18});  // low clouds, a south-east wind in band 3
    EXPECT_FALSE(entry->printed);

    const DayRecord american = Day(29.87f);
    const std::optional<forecast::JournalEntry> inches = HindcastEntry("t", american, &before, 4);
    ASSERT_TRUE(inches);
    EXPECT_EQ(inches->units, values::UnitSystem::American);
    EXPECT_DOUBLE_EQ(inches->observation.pressureInHg, 29.87);
    EXPECT_EQ(inches->observation.pressureMb, 1012);
}

TEST(HindcastReadings, ADayWithoutWhatTheForecastersNeed) {
    const DayRecord sound = Day(30);
    struct Case {
        const char* why;
        DayRecord day;
        const DayRecord* before;
    };
    const DayRecord noBarometer = Day(0), highBarometer = Day(34.5f), lowMillibars = Day(790);
    const Case cases[] = {
        {"no day before", Day(30), nullptr},
        {"a barometer of 0", noBarometer, &sound},
        {"the day before without a barometer", Day(30), &noBarometer},
        {"34.5 inches", highBarometer, &sound},
        {"790 millibars", lowMillibars, &sound},
        {"a cover of 101 %", Day(30, 101), &sound},
        {"a cover of -1 %", Day(30, -1), &sound},
    };
    for (const Case& c : cases) EXPECT_FALSE(HindcastEntry("t", c.day, c.before, 4)) << c.why;
}

}  // namespace
}  // namespace nimbrel::companion
