#include "calc/formulas/relative_humidity.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/screen_run.h"
#include "kit/routines.h"

namespace nimbrel::calc {
namespace {

using console::Colour;

using kit::testing::TestConsole;
using testing::RunScreen;

const std::string kAirPrompt = " Enter air temp (deg F) ";
const std::string kWetPrompt = "                     Enter wet bulb temp (deg F) ";
const std::string kOutOfRange = "           The temp. must lie between 33 and 120 Degrees F.!";
const std::string kImpossible = "                    Hey that's impossible, read them again.";
const std::string kFreezing = "           The temperature must be above freezing to be accurate";

struct Reading {
    int air;
    int wet;
    int humidity;
    int thi;
};
const Reading kReadings[] = {
    {70, 60, 55, 67},  {72, 65, 69, 70},     // between the 70 and 75 degree entries
    {70, 50, 19, 63},  {33, 33, 100, 41},    // the sum is about 100.55 and is held to 100
    {80, 80, 100, 79}, {100, 100, 100, 95},  // the table alone gives 99 with no depression
    {120, 33, 17, 76},                       // the last entry, without interpolation; the quadratic term rises again
    {60, 33, 1, 52},                         // the sum falls below 1
    {99, 69, 20, 82},                        // the sum is exactly 19.5, which goes up
};

TEST(RelativeHumidity, WorkedReadingsOnTheComputationAndTheScreen) {
    for (const Reading& r : kReadings) {
        // The trace names the reading, such as 70/60, because the checks below are shared by the
        // whole table and would not tell which entry failed.
        SCOPED_TRACE(std::to_string(r.air) + "/" + std::to_string(r.wet));
        EXPECT_EQ(HumidityPercent(r.air, r.wet), r.humidity);
        EXPECT_EQ(TemperatureHumidityIndex(r.air, r.wet), r.thi);

        TestConsole t;
        // No key follows the two entries, so the screen stops at its return prompt with the result
        // still in view.
        RunScreen(t, RelativeHumidity, std::to_string(r.air) + "\r" + std::to_string(r.wet) + "\r");
        EXPECT_EQ(t.Row(10), "                      Relative humidity = " + std::to_string(r.humidity) + " percent");
        EXPECT_EQ(t.Row(12), "               The Temperature Humidity Index (T.H.I.) is " + std::to_string(r.thi));
    }
}

TEST(RelativeHumidity, EqualReadingsAreSaturatedAirAtEveryAcceptedTemperature) {
    for (int air = 33; air <= 120; ++air) EXPECT_EQ(HumidityPercent(air, air), 100) << air;
}

TEST(RelativeHumidity, LaysOutQuestionsResultsAndExplanation) {
    TestConsole t;
    EXPECT_EQ(RunScreen(t, RelativeHumidity, "70\r60\r"), std::nullopt);
    // Both questions share row 8; the first stays in view.
    std::string row8 = kAirPrompt + "70";
    row8.resize(27, ' ');
    EXPECT_EQ(t.Row(8), row8 + kWetPrompt + "60");
    EXPECT_EQ(t.Row(9), "");
    EXPECT_EQ(t.At(10, 23).Fg(), Colour::Blue);  // "Relative humidity =" in blue
    EXPECT_EQ(t.At(10, 43).Fg(), Colour::Red);   // the figure and "percent" in red
    EXPECT_EQ(t.At(10, 46).Fg(), Colour::Red);
    EXPECT_EQ(t.At(12, 16).Fg(), Colour::Blue);
    EXPECT_EQ(t.At(12, 60).Fg(), Colour::Red);
    EXPECT_EQ(t.Row(11), "");
    EXPECT_EQ(t.Row(13), "");
    for (int row = 14; row <= 18; ++row) {
        const std::string line = t.Row(row);
        EXPECT_GT(line.size(), 1u) << row;
        EXPECT_LE(line.size(), 74u) << row;
        EXPECT_EQ(line[0], ' ') << row;
        EXPECT_NE(line[1], ' ') << row;
        EXPECT_EQ(t.At(row, 2).Fg(), Colour::Blue) << row;
    }
    EXPECT_EQ(t.Row(22), "                   Press any key to return to menu...");
    EXPECT_EQ(t.con.screen.Beeps(), 0);
}

TEST(RelativeHumidity, EndsThroughTheReturnPrompt) {
    TestConsole t;
    EXPECT_EQ(RunScreen(t, RelativeHumidity, "70\r60\r", "x"), kit::MenuEntry::MenuLines);
    for (int row = 7; row <= 24; ++row) EXPECT_EQ(t.Row(row), "") << row;
}

TEST(RelativeHumidity, RefusedReadingsShowTheirMessage) {
    struct Refusal {
        const char* keys;
        int row;
        std::string message;
        int beeps;
    };
    const Refusal refusals[] = {
        {"32\r", 9, kOutOfRange, 0},      {"121\r", 9, kOutOfRange, 0},
        {"32.5\r", 9, kOutOfRange, 0},  // rounded to 32 by the entry
        {"40\r41\r", 10, kImpossible, 1}, {"40\r32\r", 10, kFreezing, 1},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.keys);
        TestConsole t;
        t.keys.stopAtPause = true;
        RunScreen(t, RelativeHumidity, r.keys);
        EXPECT_EQ(t.Row(r.row), r.message);
        EXPECT_EQ(t.Row(r.row + 1), "");
        EXPECT_EQ(t.con.screen.Beeps(), r.beeps);
        EXPECT_EQ(t.keys.pausesMs, std::vector<int>{2000});
    }
}

TEST(RelativeHumidity, AsksAgainOnAClearedWorkAreaAfterARefusal) {
    TestConsole t;
    // 121 and 40/41 are refused; 33.5 is taken as 34.
    RunScreen(t, RelativeHumidity, "121\r", "40\r41\r", "33.5\r34\r");
    // The result stands on the same rows as after a first attempt, so nothing of the two refusals
    // has pushed it down.
    EXPECT_EQ(t.Row(10), "                      Relative humidity = 100 percent");
    EXPECT_EQ(t.Row(12), "               The Temperature Humidity Index (T.H.I.) is 42");
}

}  // namespace
}  // namespace nimbrel::calc
