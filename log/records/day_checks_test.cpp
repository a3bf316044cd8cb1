#include "log/records/day_checks.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "log/records/testing/day_builder.h"

namespace nimbrel::weatherlog {
namespace {

using testing::Day;

TEST(DayChecks, BarometerChecksInOrder) {
    struct Case {
        float value;
        const char* unit;
        BarometerCheck check;
    };
    const Case cases[] = {
        {30.12f, "A", BarometerCheck::Accepted}, {27.0f, "A", BarometerCheck::Accepted},
        {34.0f, "A", BarometerCheck::Accepted},  {26.99f, "A", BarometerCheck::American},
        {34.5f, "A", BarometerCheck::American},  {1013.0f, "A", BarometerCheck::American},
        {0.0f, "A", BarometerCheck::Zero},       {0.0f, "M", BarometerCheck::Zero},
        {700.0f, "M", BarometerCheck::Accepted}, {1200.0f, "M", BarometerCheck::Accepted},
        {699.0f, "M", BarometerCheck::Metric},   {1200.5f, "M", BarometerCheck::Metric},
        {30.0f, "M", BarometerCheck::Metric},    {-5.0f, "M", BarometerCheck::Metric},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckBarometer(c.value, values::SystemOfLetter(c.unit[0])), c.check) << c.value << " " << c.unit;
}

TEST(DayChecks, SnowFieldFromTheAnswer) {
    struct Case {
        const char* answer;
        char snow;
    };
    const Case cases[] = {{"yes", 'Y'}, {"y", 'Y'}, {"", 'N'},  {"n", 'N'},  {"no", 'N'},
                          {"x", 'x'},   {"Y", 'Y'}, {"N", 'N'}, {"Yes", 'Y'}};
    for (const Case& c : cases) EXPECT_EQ(SnowField(c.answer), c.snow) << c.answer;
}

TEST(DayChecks, FaultsOfARecordAreWhatNoDayEntryCouldHaveStored) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto reserved = [](int16_t r1, int16_t r2, int16_t r3) {
        DayRecord d = Day(1, 70, 50, 30, 60, 55, 0, 'N', 10);
        d.reserved1 = r1, d.reserved2 = r2, d.reserved3 = r3;
        return d;
    };
    struct Case {
        const char* label;
        DayRecord day;
        std::vector<DayFault> faults;
    };
    const Case cases[] = {
        {"an American day", Day(1, 70, 50, 30.12f, 60, 55, 0, 'N', 10), {}},
        {"a Metric day of snow", Day(2, -2, -9, 1013.25f, -3, -4, 12.5f, 'Y', 100), {}},
        {"700, which only the Metric entry takes", Day(3, 1, 0, 700, 1, 1, -1, 'N', -5), {}},
        {"any other snow character typed", Day(4, 1, 0, 30, 1, 1, 0.5f, 'x', 0), {}},
        {"Escape typed at the snow question", Day(4, 1, 0, 30, 1, 1, 0.5f, '\x1b', 0), {}},
        {"barometer 0", Day(5, 1, 0, 0, 1, 1, 0, 'N', 0), {DayFault::Barometer}},
        {"barometer between the systems", Day(5, 1, 0, 35, 1, 1, 0, 'N', 0), {DayFault::Barometer}},
        {"barometer above 1200", Day(5, 1, 0, 1200.5f, 1, 1, 0, 'N', 0), {DayFault::Barometer}},
        {"barometer not a number", Day(5, 1, 0, nan, 1, 1, 0, 'N', 0), {DayFault::Barometer}},
        {"wet bulb above dry bulb", Day(6, 1, 0, 30, 50, 51, 0, 'N', 0), {DayFault::WetBulb}},
        {"precipitation infinite", Day(7, 1, 0, 30, 1, 1, -inf, 'N', 0), {DayFault::Precipitation}},
        {"snow without precipitation", Day(8, 1, 0, 30, 1, 1, 0, 'Y', 0), {DayFault::Snow}},
        {"lower-case y, which the answer turns into Y", Day(8, 1, 0, 30, 1, 1, 1, 'y', 0), {DayFault::Snow}},
        {"a blank", Day(8, 1, 0, 30, 1, 1, 1, ' ', 0), {DayFault::Snow}},
        {"a zero byte", Day(8, 1, 0, 30, 1, 1, 1, '\0', 0), {DayFault::Snow}},
        {"a double quote", Day(8, 1, 0, 30, 1, 1, 1, '"', 0), {DayFault::Snow}},
        {"cloud cover 101", Day(9, 1, 0, 30, 1, 1, 0, 'N', 101), {DayFault::CloudCover}},
        {"reserved fields", reserved(0, 0, 7), {DayFault::Reserved}},
        {"a record of zero bytes", DayRecord{}, {DayFault::Barometer}},
        {"everything at once",
         Day(10, 1, 0, 0, 1, 2, 0, 'Y', 200),
         {DayFault::Barometer, DayFault::WetBulb, DayFault::Snow, DayFault::CloudCover}},
    };
    for (const Case& c : cases) EXPECT_EQ(FaultsOf(c.day), c.faults) << c.label;
}

}  // namespace
}  // namespace nimbrel::weatherlog
