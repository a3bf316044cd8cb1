#include "nimbrel-data/climate/normals.h"

#include <gtest/gtest.h>

#include <vector>

#include "nimbrel-data/climate/testing/days.h"

namespace nimbrel::companion::climate {
namespace {

using testing::AlikeDays;

constexpr UnitSystem kAmerican = UnitSystem::American;

MonthTotals Month(int year, int month, int days, double high, double low, double precipitation) {
    const std::vector<Day> alike = AlikeDays(days, high, low, precipitation);
    return SummariseMonth(year, month, alike, kAmerican, DefaultBases(kAmerican));
}

// Januaries of four years:
//   1990  31 days  40 / 20  0.10 in a day   complete: mean 30, 3.10 in, 31 days with precipitation
//   1991  27 days  46 / 24  0.20 in a day   temperature only: mean 35
//   1992  20 days  30 / 10                  neither
//   1993  31 days  43 / 22  none            complete: mean 32.5, 0 in, no days
// Temperature: 3 years, 1990 to 1993, high 43, low 22, mean 32.5. Precipitation: 2 years, 1.55 in, 15.5 days.
std::vector<MonthTotals> Januaries() {
    return {Month(1990, 1, 31, 40, 20, 0.10), Month(1991, 1, 27, 46, 24, 0.20), Month(1992, 1, 20, 30, 10, 0),
            Month(1993, 1, 31, 43, 22, 0)};
}

NormalsBuilder BuilderOf(const std::vector<MonthTotals>& months) {
    NormalsBuilder builder;
    for (const MonthTotals& m : months) builder.Add(m);
    return builder;
}

TEST(ClimateNormals, TheMonthsThatQualifyEachForItsOwnFigures) {
    const Normals normals = BuilderOf(Januaries()).Result(kDefaultMinYears);
    const Normal& january = normals.months[0];
    EXPECT_EQ(january.temperatureYears, 3);
    EXPECT_EQ(january.temperatureSpan, (YearSpan{1990, 1993}));
    EXPECT_DOUBLE_EQ(*january.meanHigh, 43);
    EXPECT_DOUBLE_EQ(*january.meanLow, 22);
    EXPECT_DOUBLE_EQ(*january.mean, 32.5);
    EXPECT_EQ(january.precipitationYears, 2);
    EXPECT_EQ(january.precipitationSpan, (YearSpan{1990, 1993}));
    EXPECT_FALSE(january.precipitation);  // two years are fewer than three
    EXPECT_FALSE(january.precipitationDays);
    const Normal& february = normals.months[1];
    EXPECT_EQ(february.temperatureYears, 0);
    EXPECT_FALSE(february.temperatureSpan || february.mean || february.precipitation);
}

TEST(ClimateNormals, FewerYearsWhenAskedFor) {
    const Normal january = BuilderOf(Januaries()).Result(2).months[0];
    EXPECT_NEAR(*january.precipitation, 1.55, 1e-9);
    EXPECT_DOUBLE_EQ(*january.precipitationDays, 15.5);
    EXPECT_FALSE(BuilderOf(Januaries()).Result(4).months[0].mean);
}

TEST(ClimateNormals, DeparturesOfTheMonthsThatQualify) {
    const std::vector<MonthTotals> months = Januaries();
    const Normals three = BuilderOf(months).Result(3);
    const std::optional<Departure> of1991 = DepartureOf(months[1], three);
    ASSERT_TRUE(of1991);
    EXPECT_DOUBLE_EQ(*of1991->mean, 2.5);
    EXPECT_FALSE(of1991->precipitation);  // neither is the month complete nor has the normal a total
    EXPECT_EQ(of1991->temperatureYears, 3);
    EXPECT_FALSE(DepartureOf(months[2], three));  // 1992 qualifies for neither

    const Normals two = BuilderOf(months).Result(2);
    const std::optional<Departure> of1993 = DepartureOf(months[3], two);
    ASSERT_TRUE(of1993);
    EXPECT_DOUBLE_EQ(*of1993->mean, 0);
    EXPECT_NEAR(*of1993->precipitation, -1.55, 1e-9);
    EXPECT_EQ(of1993->precipitationYears, 2);
    EXPECT_FALSE(DepartureOf(Month(1994, 2, 28, 50, 30, 0), two));  // February has no normal
}

// 1994: every day 50 / 30, dry (mean 40); 1995: every day 60 / 40 with 0.01 in (mean 50, 3.65 in, 365 days);
// 1996: all but December.
TEST(ClimateNormals, TheYearsNormalOverTheYearsWhoseTwelveMonthsQualify) {
    NormalsBuilder builder;
    struct Year {
        int year;
        double high, low, precipitation;
        int months;
    };
    const Year years[] = {{1994, 50, 30, 0, 12}, {1995, 60, 40, 0.01, 12}, {1996, 70, 50, 0.01, 11}};
    std::vector<YearTotals> totals;
    for (const Year& y : years) {
        std::vector<MonthTotals> months;
        for (int m = 1; m <= y.months; ++m)
            months.push_back(Month(y.year, m, values::DaysInMonth(y.year, m), y.high, y.low, y.precipitation));
        for (const MonthTotals& m : months) builder.Add(m);
        totals.push_back(SummariseYear(y.year, months));
        builder.Add(totals.back());
    }
    const Normals normals = builder.Result(2);
    EXPECT_EQ(normals.year.temperatureYears, 2);
    EXPECT_EQ(normals.year.temperatureSpan, (YearSpan{1994, 1995}));
    EXPECT_DOUBLE_EQ(*normals.year.mean, 45);
    EXPECT_NEAR(*normals.year.precipitation, 1.825, 1e-9);
    EXPECT_DOUBLE_EQ(*normals.year.precipitationDays, 182.5);
    EXPECT_EQ(normals.months[0].temperatureYears, 3);  // 1996's January counts for January
    EXPECT_DOUBLE_EQ(*normals.months[0].mean, 50);

    const std::optional<Departure> of1995 = DepartureOf(totals[1], normals);
    ASSERT_TRUE(of1995);
    EXPECT_DOUBLE_EQ(*of1995->mean, 5);
    EXPECT_NEAR(*of1995->precipitation, 3.65 - 1.825, 1e-9);
    EXPECT_FALSE(DepartureOf(totals[2], normals));  // 1996 lacks December
}

}  // namespace
}  // namespace nimbrel::companion::climate
