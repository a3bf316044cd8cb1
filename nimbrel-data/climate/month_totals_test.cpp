#include "nimbrel-data/climate/month_totals.h"

#include <gtest/gtest.h>

#include <vector>

#include "log/records/testing/day_builder.h"
#include "nimbrel-data/climate/record_day.h"
#include "nimbrel-data/climate/testing/days.h"

namespace nimbrel::companion::climate {
namespace {

using testing::AlikeDays;
using testing::MakeDay;

constexpr UnitSystem kAmerican = UnitSystem::American;
constexpr UnitSystem kMetric = UnitSystem::Metric;

// Five days of January 1992, the rest missing, worked by hand:
//   day  high  low  mean  HDD   CDD  precip  snow  baro   RH  cloud
//    1    40    20   30   35     0   0.01f    Y   30.00   50   100
//    2    92    70   81    0    16   0            29.90    -     0
//    3    92    32   62    3     0   0.25         30.10   70    50
//    4    30    -2   14   51     0   1.00     Y   29.50   90   100
//    5    33     0   16.5 48.5   0   0.10         30.00   60    25
std::vector<Day> FiveDaysOfJanuary() {
    return {MakeDay(1, 40, 20, static_cast<double>(0.01f), true, 30.00, 50, 100),
            MakeDay(2, 92, 70, 0, false, 29.90, std::nullopt, 0), MakeDay(3, 92, 32, 0.25, false, 30.10, 70, 50),
            MakeDay(4, 30, -2, 1.00, true, 29.50, 90, 100), MakeDay(5, 33, 0, 0.10, false, 30.00, 60, 25)};
}

TEST(ClimateMonthTotals, AMonthWithATieAndMissingDays) {
    const std::vector<Day> days = FiveDaysOfJanuary();
    const MonthTotals m = SummariseMonth(1992, 1, days, kAmerican, DefaultBases(kAmerican));
    EXPECT_EQ(m.daysInMonth, 31);
    EXPECT_EQ(m.daysRecorded, 5);
    EXPECT_EQ(DaysMissing(m), 26);
    EXPECT_DOUBLE_EQ(*m.meanHigh, 57.4);
    EXPECT_DOUBLE_EQ(*m.meanLow, 24);
    EXPECT_DOUBLE_EQ(*m.mean, 40.7);
    EXPECT_DOUBLE_EQ(m.hdd, 137.5);
    EXPECT_DOUBLE_EQ(m.cdd, 16);
    EXPECT_NEAR(m.precipitation, 1.36, 1e-9);
    EXPECT_EQ(m.highestHigh, (DayExtreme{92, {2, 3}}));
    EXPECT_EQ(m.lowestLow, (DayExtreme{-2, {4}}));
    EXPECT_EQ(m.wettestDay, (DayExtreme{1.00, {4}}));
    EXPECT_EQ(m.daysHighAtLeastHot, 2);
    EXPECT_EQ(m.daysHighAtMostFreezing, 1);
    EXPECT_EQ(m.daysLowAtMostFreezing, 4);
    EXPECT_EQ(m.daysLowAtMostCold, 2);
    EXPECT_EQ(m.daysPrecipitationAtLeast, (std::array<int, 3>{4, 3, 1}));
    EXPECT_EQ(m.snowDays, 2);
    EXPECT_NEAR(*m.meanBarometer, 29.9, 1e-9);
    EXPECT_DOUBLE_EQ(*m.meanRelativeHumidity, 67.5);  // of the four days that have it
    EXPECT_DOUBLE_EQ(*m.meanCloudCover, 55);
}

TEST(ClimateMonthTotals, OtherDegreeDayBases) {
    const std::vector<Day> days = FiveDaysOfJanuary();
    const MonthTotals m = SummariseMonth(1992, 1, days, kAmerican, {60, 70});
    EXPECT_DOUBLE_EQ(m.hdd, 30 + 0 + 0 + 46 + 43.5);
    EXPECT_DOUBLE_EQ(m.cdd, 11);
}

TEST(ClimateMonthTotals, AMonthWithoutDaysHasNoMeansAndNoExtremes) {
    const MonthTotals m = SummariseMonth(1992, 4, {}, kMetric, DefaultBases(kMetric));
    EXPECT_EQ(m.daysInMonth, 30);
    EXPECT_FALSE(m.mean || m.meanHigh || m.meanBarometer || m.meanRelativeHumidity);
    EXPECT_FALSE(m.highestHigh || m.lowestLow || m.wettestDay);
    EXPECT_EQ(m.hdd, 0);
}

TEST(ClimateMonthTotals, NoWettestDayWithoutPrecipitation) {
    const std::vector<Day> days = AlikeDays(3, 50, 40, 0.004);  // rounds to 0.00 in
    const MonthTotals m = SummariseMonth(1992, 1, days, kAmerican, DefaultBases(kAmerican));
    EXPECT_FALSE(m.wettestDay);
    EXPECT_EQ(m.daysPrecipitationAtLeast[0], 0);
}

TEST(ClimateMonthTotals, WhichMonthsQualifyForTheNormals) {
    struct Case {
        int year, month, recorded;
        int missing;
        bool temperature, precipitation;
    };
    const Case cases[] = {
        {1992, 1, 31, 0, true, true},   {1992, 1, 27, 4, true, false}, {1992, 1, 26, 5, false, false},
        {1992, 2, 29, 0, true, true},   {1993, 2, 28, 0, true, true},  {1992, 2, 28, 1, true, false},
        {1992, 4, 0, 30, false, false}, {2000, 2, 25, 4, true, false}, {1900, 2, 28, 0, true, true},
    };
    for (const Case& c : cases) {
        const std::vector<Day> days = AlikeDays(c.recorded, 50, 30);
        const MonthTotals m = SummariseMonth(c.year, c.month, days, kAmerican, DefaultBases(kAmerican));
        EXPECT_EQ(DaysMissing(m), c.missing) << c.year << "-" << c.month;
        EXPECT_EQ(QualifiesForTemperature(m), c.temperature) << c.year << "-" << c.month;
        EXPECT_EQ(QualifiesForPrecipitation(m), c.precipitation) << c.year << "-" << c.month;
    }
}

// March 1992 entered in both systems, the rest missing:
//   1  American  high 50 F, low 30 F, 30.00 inHg, 0.10 in
//   2  Metric    high 10 C, low  0 C, 1000 mb,    2.5 mm
//   3  Metric    high -5 C, low -20 C, 1020 mb,   30 mm, snow
// In American units day 2 is 50 / 32 F, 29.53 inHg, 0.098425 in (0.10 at the entry precision), day 3 is 23 / -4 F,
// 30.12060 inHg, 1.181102 in. In Metric day 1 is 10 / -1.1111 C, 1015.91592 mb, 2.54 mm (2.5, below 3).
std::vector<Day> MixedMarch(UnitSystem units) {
    using weatherlog::testing::Day;
    const weatherlog::DayRecord records[] = {Day(1, 50, 30, 30.00f, 40, 35, 0.10f, 'N', 50),
                                             Day(2, 10, 0, 1000.0f, 5, 3, 2.5f, 'N', 0),
                                             Day(3, -5, -20, 1020.0f, -8, -9, 30.0f, 'Y', 100)};
    std::vector<climate::Day> days;
    for (int n = 1; n <= 3; ++n) days.push_back(DayOfRecord(records[n - 1], n, units));
    return days;
}

TEST(ClimateMonthTotals, AMixedUnitsMonthInAmericanUnits) {
    const std::vector<Day> days = MixedMarch(kAmerican);
    const MonthTotals m = SummariseMonth(1992, 3, days, kAmerican, DefaultBases(kAmerican));
    EXPECT_DOUBLE_EQ(*m.meanHigh, (50 + 50 + 23) / 3.0);
    EXPECT_DOUBLE_EQ(*m.meanLow, (30 + 32 - 4) / 3.0);
    EXPECT_DOUBLE_EQ(m.hdd, 25 + 24 + 55.5);
    EXPECT_EQ(m.highestHigh, (DayExtreme{50, {1, 2}}));  // a tie across the two systems
    EXPECT_EQ(m.lowestLow, (DayExtreme{-4, {3}}));
    EXPECT_EQ(m.daysHighAtMostFreezing, 1);
    EXPECT_EQ(m.daysLowAtMostFreezing, 3);
    EXPECT_EQ(m.daysLowAtMostCold, 1);
    EXPECT_NEAR(m.precipitation, 0.1 + 2.5 / 25.4 + 30 / 25.4, 1e-9);
    EXPECT_EQ(m.daysPrecipitationAtLeast, (std::array<int, 3>{3, 3, 1}));
    EXPECT_NEAR(*m.meanBarometer, (30.00 + 29.53 + 30.1206) / 3, 1e-5);
    EXPECT_EQ(m.snowDays, 1);
}

TEST(ClimateMonthTotals, AMixedUnitsMonthInMetricUnits) {
    const std::vector<Day> days = MixedMarch(kMetric);
    const MonthTotals m = SummariseMonth(1992, 3, days, kMetric, DefaultBases(kMetric));
    EXPECT_NEAR(*m.meanHigh, 5, 1e-12);
    EXPECT_NEAR(*m.meanLow, (-10.0 / 9 + 0 - 20) / 3, 1e-12);
    EXPECT_NEAR(m.hdd, (18.3 - 40.0 / 9) + 13.3 + 30.8, 1e-9);
    EXPECT_EQ(m.highestHigh, (DayExtreme{10, {1, 2}}));
    EXPECT_EQ(m.lowestLow, (DayExtreme{-20, {3}}));
    EXPECT_EQ(m.daysHighAtMostFreezing, 1);
    EXPECT_EQ(m.daysLowAtMostFreezing, 3);  // -1.11 C is -1 in whole degrees
    EXPECT_EQ(m.daysLowAtMostCold, 1);
    EXPECT_NEAR(m.precipitation, 2.54 + 2.5 + 30, 1e-9);
    EXPECT_EQ(m.daysPrecipitationAtLeast, (std::array<int, 3>{3, 1, 1}));
    EXPECT_NEAR(*m.meanBarometer, (1015.91592 + 1000 + 1020) / 3, 1e-4);
}

}  // namespace
}  // namespace nimbrel::companion::climate
