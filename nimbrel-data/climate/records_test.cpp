#include "nimbrel-data/climate/records.h"

#include <gtest/gtest.h>

#include <vector>

#include "nimbrel-data/climate/testing/days.h"

namespace nimbrel::companion::climate {
namespace {

using testing::AlikeDays;
using testing::MakeDay;

constexpr UnitSystem kAmerican = UnitSystem::American;

struct DatedDay {
    CivilDate date;
    Day day;
};

// Five days of two years:
//   date        high  low  range  precip  baro
//   1991-01-05   30   -10   40     0      30.5
//   1991-07-10   95    70   25     2.00   29.6
//   1992-01-20   25   -10   35     0.50   30.9
//   1992-03-01   60    20   40     0      30.0
//   1992-07-04   95    75   20     0      29.2
const std::vector<DatedDay> kDays = {
    {{1991, 1, 5}, MakeDay(5, 30, -10, 0, false, 30.5)},     {{1991, 7, 10}, MakeDay(10, 95, 70, 2.00, false, 29.6)},
    {{1992, 1, 20}, MakeDay(20, 25, -10, 0.50, true, 30.9)}, {{1992, 3, 1}, MakeDay(1, 60, 20, 0, false, 30.0)},
    {{1992, 7, 4}, MakeDay(4, 95, 75, 0, false, 29.2)},
};

TEST(ClimateRecords, DayRecordsWithEveryDateOfATie) {
    RecordsBuilder builder(kAmerican);
    for (const DatedDay& d : kDays) builder.Add(d.date, d.day);
    const Records& r = builder.Result();
    auto record = [](double value, std::vector<CivilDate> dates) {
        return std::optional<Record>(Record{value, dates});
    };
    EXPECT_EQ(r[RecordKind::HighestHigh], record(95, {{1991, 7, 10}, {1992, 7, 4}}));
    EXPECT_EQ(r[RecordKind::LowestLow], record(-10, {{1991, 1, 5}, {1992, 1, 20}}));
    EXPECT_EQ(r[RecordKind::HighestLow], record(75, {{1992, 7, 4}}));
    EXPECT_EQ(r[RecordKind::LowestHigh], record(25, {{1992, 1, 20}}));
    EXPECT_EQ(r[RecordKind::GreatestRange], record(40, {{1991, 1, 5}, {1992, 3, 1}}));
    EXPECT_EQ(r[RecordKind::WettestDay], record(2.00, {{1991, 7, 10}}));
    EXPECT_EQ(r[RecordKind::HighestBarometer], record(30.9, {{1992, 1, 20}}));
    EXPECT_EQ(r[RecordKind::LowestBarometer], record(29.2, {{1992, 7, 4}}));
    EXPECT_FALSE(r[RecordKind::WettestMonth]);  // no month was given
}

MonthTotals Month(int year, int month, std::vector<Day> days) {
    return SummariseMonth(year, month, days, kAmerican, DefaultBases(kAmerican));
}

TEST(ClimateRecords, MonthRecordsOfCompleteMonthsOnly) {
    std::vector<Day> snowy = AlikeDays(31, 30, 20);
    for (int n : {3, 4, 9}) snowy[n - 1].snow = true;
    const MonthTotals months[] = {
        Month(1991, 1, AlikeDays(31, 40, 20, 0.10)),  // 3.10 in: the wettest
        Month(1991, 2, AlikeDays(28, 40, 20)),        // dry
        Month(1991, 3, AlikeDays(31, 50, 30)),        // dry: a tie
        Month(1991, 4, AlikeDays(20, 60, 40)),        // dry, but not complete
        Month(1991, 5, AlikeDays(30, 70, 50, 0.50)),  // 15.0 in, not complete: not the wettest
        Month(1991, 12, snowy),                       // three snow days
    };
    RecordsBuilder builder(kAmerican);
    for (const MonthTotals& m : months) builder.Add(m);
    const Records& r = builder.Result();
    ASSERT_TRUE(r[RecordKind::WettestMonth]);
    EXPECT_NEAR(r[RecordKind::WettestMonth]->value, 3.10, 1e-9);
    EXPECT_EQ(r[RecordKind::WettestMonth]->when, (std::vector<CivilDate>{{1991, 1, 1}}));
    EXPECT_EQ(r[RecordKind::DriestMonth], (Record{0, {{1991, 2, 1}, {1991, 3, 1}, {1991, 12, 1}}}));
    EXPECT_EQ(r[RecordKind::MostSnowDays], (Record{3, {{1991, 12, 1}}}));
    EXPECT_TRUE(OfMonths(RecordKind::DriestMonth));
    EXPECT_FALSE(OfMonths(RecordKind::WettestDay));
}

TEST(ClimateRecords, NothingWetOrSnowyIsNoRecordOfIt) {
    RecordsBuilder builder(kAmerican);
    builder.Add({1991, 2, 1}, MakeDay(1, 40, 20, 0.004));  // 0.00 at the entry precision
    builder.Add(Month(1991, 2, AlikeDays(28, 40, 20)));
    const Records& r = builder.Result();
    EXPECT_FALSE(r[RecordKind::WettestDay]);
    EXPECT_FALSE(r[RecordKind::WettestMonth]);
    EXPECT_FALSE(r[RecordKind::MostSnowDays]);
    EXPECT_TRUE(r[RecordKind::DriestMonth]);
    for (RecordKind kind : kRecordKinds) EXPECT_FALSE(RecordsBuilder(kAmerican).Result()[kind]);
}

}  // namespace
}  // namespace nimbrel::companion::climate
