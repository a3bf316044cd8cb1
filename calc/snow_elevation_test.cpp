#include "calc/formulas/snow_elevation.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "calc/screen_run.h"
#include "kit/routines.h"

namespace nimbrel::calc {
namespace {

using console::Colour;

using kit::testing::TestConsole;
using testing::RunScreen;

// The last blank is the sign position that the program's number output puts before a figure that
// is not negative, so the digits can be appended directly.
const std::string kSeaLevel = "  The snow level above sea-level is ";
const std::string kAboveUser = "  The snow level above your elevation is ";
const std::string kDryPrompt = "  What is the dry bulb temperature in F. : ";
const std::string kWetPrompt = "  What is the wet bulb temperature in F. : ";

TEST(SnowElevation, LevelsForWorkedReadings) {
    struct Reading {
        float average;
        float elevation;
        float lapseRate;
        float aboveUser;
        float aboveSeaLevel;
    };
    const Reading readings[] = {
        {40, 1000, kLapseBelowClouds, 1458, 2458},
        {40, 1000, kLapseAboveClouds, 2113, 3113},
        {32.1f, 0, kLapseBelowClouds, 18, 18},
        {40, 1000.5f, kLapseBelowClouds, 1458, 2458.5f},  // the elevation keeps its fraction
    };
    for (const Reading& r : readings) {
        SCOPED_TRACE(std::to_string(r.average) + " " + std::to_string(r.lapseRate));
        const std::optional<SnowLevels> levels = SnowLevel(r.average, r.elevation, r.lapseRate).value;
        ASSERT_TRUE(levels);
        EXPECT_EQ(levels->aboveUser, r.aboveUser);
        EXPECT_EQ(levels->aboveSeaLevel, r.aboveSeaLevel);
    }
}

TEST(SnowElevation, FigureBeyondTheSingleRangeIsAnOverflow) {
    const float max = std::numeric_limits<float>::max();
    struct Case {
        float average;
        float elevation;
    };
    std::vector<int> locations;
    for (const Case& c : {Case{max, 0}, Case{1e36f, 0}, Case{1e35f, max}}) {
        const Checked<SnowLevels> levels = SnowLevel(c.average, c.elevation, kLapseBelowClouds);
        EXPECT_EQ(levels.value, std::nullopt) << c.average;
        locations.push_back(console::LocationNumber(levels.overflowAt));
    }
    // The level itself and its sum with the elevation are two places, and the error screen tells them apart.
    ASSERT_EQ(locations.size(), 3u);
    EXPECT_EQ(locations[0], locations[1]);
    EXPECT_NE(locations[1], locations[2]);
    testing::ExpectOverflowScreen(SnowElevation, "1e36\r\r0\r");
}

TEST(SnowElevation, OnlyASingleYChoosesTheRateAboveTheClouds) {
    struct Answer {
        const char* typed;
        bool aboveClouds;
    };
    // The whole answer is compared, not its first letter, so "yes" counts as no.
    const Answer answers[] = {{"", false}, {"n", false}, {"N", false}, {"yes", false}, {"y", true}, {"Y", true}};
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.typed);
        TestConsole t;
        // Bulb readings are typed only where they are asked; otherwise their first key would
        // answer the wait under the result.
        const std::string bulbs = a.aboveClouds ? "50\r45\r" : "";
        RunScreen(t, SnowElevation, "40\r", a.typed, "\r1000\r", bulbs);
        EXPECT_EQ(t.Row(9), kSeaLevel + (a.aboveClouds ? "3113" : "2458") + " feet.");
        EXPECT_EQ(t.Row(11), kAboveUser + (a.aboveClouds ? "2113" : "1458") + " feet.");
    }
}

TEST(SnowElevation, LaysOutExplanationQuestionsAndResult) {
    TestConsole t;
    t.keys.stopAtPause = true;
    RunScreen(t, SnowElevation, "40\ry\r1000\r50\r45");
    EXPECT_EQ(t.Row(7), "");
    EXPECT_EQ(t.Row(8), "");
    for (int row = 9; row <= 12; ++row) {
        const std::string line = t.Row(row);
        EXPECT_LE(line.size(), 76u) << row;
        const size_t blanks = line.find_first_not_of(' ');
        EXPECT_TRUE(blanks >= 1 && blanks <= 3) << row;
    }
    EXPECT_EQ(t.Row(15), "  Enter today's AVERAGE temperature : 40");
    EXPECT_EQ(t.Row(17), "  Is the snow level above the clouds <y/N> : y");
    EXPECT_EQ(t.Row(19), "  What is your current elevation in feet : 1000");
    EXPECT_EQ(t.Row(21), kDryPrompt + "50");
    EXPECT_EQ(t.Row(23), kWetPrompt + "45");
    for (int row : {13, 14, 16, 18, 20, 22}) EXPECT_EQ(t.Row(row), "") << row;

    TestConsole result;
    EXPECT_EQ(RunScreen(result, SnowElevation, "40\r\r1000.5\r"), std::nullopt);
    EXPECT_EQ(result.Row(9), kSeaLevel + "2458.5 feet.");
    EXPECT_EQ(result.At(9, 3).Fg(), Colour::LightBlue);
    EXPECT_EQ(result.At(11, 3).Fg(), Colour::LightBlue);
    EXPECT_EQ(result.Row(14), "  Press any key for menu...");
    EXPECT_EQ(result.At(14, 3).Fg(), Colour::Black);
    for (int row : {7, 8, 10, 12, 13, 15}) EXPECT_EQ(result.Row(row), "") << row;

    // Its own key wait, then the main menu from its top.
    TestConsole done;
    EXPECT_EQ(RunScreen(done, SnowElevation, "40\r\r1000\r", "x"), kit::MenuEntry::Top);
    EXPECT_EQ(done.con.screen.Fg(), Colour::Blue);
}

TEST(SnowElevation, AverageAtFreezingStartsTheScreenAgain) {
    TestConsole t;
    t.keys.stopAtPause = true;
    RunScreen(t, SnowElevation, "32\r");
    // The program writes a blank after 32, but Row drops blanks at the end of a row.
    EXPECT_EQ(t.Row(16), "  The average temp must be above 32");
    EXPECT_EQ(t.keys.pausesMs, std::vector<int>{2000});

    TestConsole again;
    // The limit itself is refused and 32.1 is accepted: 100 / 5.487 is about 18.2, shown as 18.
    RunScreen(again, SnowElevation, "32\r", "32.1\r\r0\r");
    EXPECT_EQ(again.Row(11), kAboveUser + "18 feet.");
}

TEST(SnowElevation, WetBulbAboveDryRepeatsOnlyTheBulbQuestions) {
    TestConsole t;
    RunScreen(t, SnowElevation, "40\ry\r1000\r45\r45.1\r");
    EXPECT_EQ(t.Row(7), "  It is impossible for the wet bulb temperature to be higher than the dry");
    EXPECT_EQ(t.Row(8), "  bulb temperature.  Check your figures, and press any key to continue...");
    EXPECT_EQ(t.At(7, 3).Fg(), Colour::Black);
    EXPECT_EQ(t.Row(9), "");

    TestConsole again;
    again.keys.stopAtPause = true;
    RunScreen(again, SnowElevation, "40\ry\r1000\r45\r45.1\r", "x", "50\r");
    EXPECT_EQ(again.Row(10), kDryPrompt + "50");
    EXPECT_EQ(again.At(10, 3).Fg(), Colour::Blue);
    EXPECT_EQ(again.FullRow(12).substr(0, kWetPrompt.size()), kWetPrompt);

    // The average, the answer and the elevation are kept; equal bulbs are accepted.
    TestConsole done;
    RunScreen(done, SnowElevation, "40\ry\r1000\r45\r45.1\r", "x", "45\r45\r");
    EXPECT_EQ(done.Row(9), kSeaLevel + "3113 feet.");
}

}  // namespace
}  // namespace nimbrel::calc
