#include "nimbrel-data/climate/record_day.h"

#include <gtest/gtest.h>

#include "log/records/testing/day_builder.h"

namespace nimbrel::companion::climate {
namespace {

using weatherlog::testing::Day;

constexpr UnitSystem kAmerican = UnitSystem::American;
constexpr UnitSystem kMetric = UnitSystem::Metric;

TEST(ClimateRecordDay, ReadingsAsEnteredInTheirOwnSystem) {
    const climate::Day d = DayOfRecord(Day(7, 45, 28, 30.12f, 70, 60, 0.01f, 'Y', 75), 3, kAmerican);
    EXPECT_EQ(d.day, 3);  // the record's place, not the number it holds
    EXPECT_EQ(d.high, 45);
    EXPECT_EQ(d.low, 28);
    EXPECT_EQ(d.barometer, 30.12);     // the decimal entered, not the float's nearest double
    EXPECT_EQ(d.precipitation, 0.01);  // likewise
    EXPECT_TRUE(d.snow);
    EXPECT_EQ(d.relativeHumidity, 55);  // the calculator's 70 F and 60 F
    EXPECT_EQ(d.cloudCover, 75);
}

TEST(ClimateRecordDay, ADayOfTheOtherSystemConverted) {
    const climate::Day american = DayOfRecord(Day(1, 10, -5, 1000.0f, 20, 15, 2.5f, 'N', 0), 1, kAmerican);
    EXPECT_DOUBLE_EQ(american.high, 50);
    EXPECT_DOUBLE_EQ(american.low, 23);
    EXPECT_NEAR(american.barometer, 29.53, 1e-6);
    EXPECT_DOUBLE_EQ(american.precipitation, 2.5 / 25.4);
    EXPECT_DOUBLE_EQ(american.dryBulb, 68);
    const climate::Day metric = DayOfRecord(Day(1, 50, 23, 30.0f, 68, 59, 1.0f, 'N', 0), 1, kMetric);
    EXPECT_DOUBLE_EQ(metric.high, 10);
    EXPECT_DOUBLE_EQ(metric.low, -5);
    EXPECT_NEAR(metric.barometer, 30 * 33.863864, 1e-4);
    EXPECT_DOUBLE_EQ(metric.precipitation, 25.4);
}

TEST(ClimateRecordDay, RelativeHumidityByTheProgramsCalculatorWhereItTakesTheBulbs) {
    struct Case {
        weatherlog::DayRecord record;
        std::optional<int> humidity;
    };
    const Case cases[] = {
        {Day(1, 0, 0, 30, 70, 60, 0, 'N', 0), 55},
        {Day(1, 0, 0, 30, 70, 50, 0, 'N', 0), 19},
        {Day(1, 0, 0, 30, 40, 40, 0, 'N', 0), 100},
        {Day(1, 0, 0, 30, 32, 32, 0, 'N', 0), std::nullopt},   // air below 33 F
        {Day(1, 0, 0, 30, 121, 90, 0, 'N', 0), std::nullopt},  // above 120 F
        {Day(1, 0, 0, 30, 40, 32, 0, 'N', 0), std::nullopt},   // a wet bulb at freezing
        {Day(1, 0, 0, 30, 40, 41, 0, 'N', 0), std::nullopt},   // above the air
        // 21 C and 16 C are 69.8 F and 60.8 F, which the calculator takes as 70 and 61 F.
        {Day(1, 0, 0, 1000, 21, 16, 0, 'N', 0),
         DayOfRecord(Day(1, 0, 0, 30, 70, 61, 0, 'N', 0), 1, kAmerican).relativeHumidity},
        {Day(1, 0, 0, 1000, 0, 0, 0, 'N', 0), std::nullopt},  // 32 F
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DayOfRecord(c.record, 1, kAmerican).relativeHumidity, c.humidity)
            << c.record.dryBulb << "/" << c.record.wetBulb;
        EXPECT_EQ(DayOfRecord(c.record, 1, kMetric).relativeHumidity, c.humidity);
    }
}

TEST(ClimateRecordDay, OnlyYIsSnow) {
    for (char snow : {'N', 'x', 'y', ','})
        EXPECT_FALSE(DayOfRecord(Day(1, 0, 0, 30, 0, 0, 1, snow, 0), 1, kAmerican).snow) << snow;
}

}  // namespace
}  // namespace nimbrel::companion::climate
