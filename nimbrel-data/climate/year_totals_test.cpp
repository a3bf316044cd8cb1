#include "nimbrel-data/climate/year_totals.h"

#include <gtest/gtest.h>

#include <vector>

#include "nimbrel-data/climate/testing/days.h"

namespace nimbrel::companion::climate {
namespace {

using testing::AlikeDays;
using testing::MakeDay;

constexpr UnitSystem kAmerican = UnitSystem::American;

MonthTotals Month(int year, int month, const std::vector<Day>& days) {
    return SummariseMonth(year, month, days, kAmerican, DefaultBases(kAmerican));
}

// 1992 with three months logged:
//   January, two days: 40 / 20, 0.50 in; 60 / 20, 0 in        (mean high 50, mean low 20)
//   February 29 alone: 60 / -5, 0.50 in, snow                  (60, -5)
//   March, 31 days of 70 / 50 and no precipitation             (70, 50)
// The year's means are those of its months' means: high (50 + 60 + 70) / 3 = 60, low (20 - 5 + 50) / 3 = 21.667.
TEST(ClimateYearTotals, ALeapYearOfThreeMonths) {
    const std::vector<MonthTotals> months = {
        Month(1992, 1, {MakeDay(1, 40, 20, 0.50), MakeDay(2, 60, 20, 0)}),
        Month(1992, 2, {MakeDay(29, 60, -5, 0.50, true)}),
        Month(1992, 3, AlikeDays(31, 70, 50)),
    };
    const YearTotals y = SummariseYear(1992, months);
    EXPECT_EQ(y.daysInYear, 366);
    EXPECT_EQ(y.daysRecorded, 34);
    EXPECT_EQ(y.monthsRecorded, 3);
    EXPECT_DOUBLE_EQ(*y.meanHigh, 60);
    EXPECT_DOUBLE_EQ(*y.meanLow, 65.0 / 3);
    EXPECT_DOUBLE_EQ(*y.mean, (60 + 65.0 / 3) / 2);
    EXPECT_DOUBLE_EQ(y.hdd, 35 + 25 + 37.5 + 31 * 5);  // March's means of 60 are 5 below the base
    EXPECT_DOUBLE_EQ(y.precipitation, 1.0);
    const CivilDate feb29{1992, 2, 29}, jan1{1992, 1, 1};
    ASSERT_TRUE(y.highestHigh);
    EXPECT_EQ(y.highestHigh->value, 70);
    EXPECT_EQ(y.highestHigh->when.size(), 31u);
    EXPECT_EQ(y.lowestLow, (DatedExtreme{-5, {feb29}}));
    EXPECT_EQ(y.wettestDay, (DatedExtreme{0.50, {jan1, feb29}}));  // a tie across two months
    EXPECT_EQ(y.daysLowAtMostFreezing, 3);
    EXPECT_EQ(y.daysLowAtMostCold, 1);
    EXPECT_EQ(y.daysPrecipitationAtLeast, (std::array<int, 3>{2, 2, 0}));
    EXPECT_EQ(y.snowDays, 1);
    EXPECT_FALSE(y.qualifiesForTemperature);
    EXPECT_FALSE(y.qualifiesForPrecipitation);
}

// Twelve months of 1993: complete but for November, with 27 days.
TEST(ClimateYearTotals, AYearQualifiesWhenEachOfItsTwelveMonthsDoes) {
    std::vector<MonthTotals> months;
    for (int m = 1; m <= 12; ++m)
        months.push_back(Month(1993, m, AlikeDays(m == 11 ? 27 : values::DaysInMonth(1993, m), 50, 30)));
    const YearTotals y = SummariseYear(1993, months);
    EXPECT_TRUE(y.qualifiesForTemperature);
    EXPECT_FALSE(y.qualifiesForPrecipitation);
    EXPECT_DOUBLE_EQ(*y.mean, 40);
    EXPECT_EQ(y.daysRecorded, 365 - 3);
    months.pop_back();
    EXPECT_FALSE(SummariseYear(1993, months).qualifiesForTemperature);  // eleven months are not a year
}

}  // namespace
}  // namespace nimbrel::companion::climate
