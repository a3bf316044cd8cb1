#include "calc/formulas/cloud_height.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/screen_run.h"
#include "kit/routines.h"

namespace nimbrel::calc {
namespace {

using console::Colour;

using kit::testing::TestConsole;
using testing::RunScreen;

// The expected lines are spelled out here rather than taken from the calculator, so a change of
// its wording or indent fails the tests.
const std::string kFog = "                   You are in fog, have fun getting to work or school!";
const std::string kStratus = "                   These are known as Stratus, (or low) clouds.";
const std::string kAlto = "                   These are known as Alto, (or middle) clouds.";
const std::string kCirrus = "           These are known as Cirrus, (or high) clouds - which are rare.";

TEST(CloudHeight, WorkedReadingsOnTheComputationAndTheScreen) {
    struct Reading {
        int air;
        int wet;
        int feet;
        std::string family;
    };
    const Reading readings[] = {
        {70, 60, 2273, kStratus}, {70, 70, 0, kFog},       {33, 33, 0, kFog},
        {40, 39, 227, kStratus},  {120, 33, 19773, kAlto},  // the highest base the accepted readings allow
    };
    for (const Reading& r : readings) {
        SCOPED_TRACE(std::to_string(r.air) + "/" + std::to_string(r.wet));
        EXPECT_EQ(CloudBaseFeet(r.air - r.wet), r.feet);
        EXPECT_EQ(CloudFamilyLine(r.feet), r.family);

        TestConsole t;
        RunScreen(t, CloudHeight, std::to_string(r.air) + "\r" + std::to_string(r.wet) + "\r");
        EXPECT_EQ(t.Row(17),
                  "                   The cloud base is " + std::to_string(r.feet) + " feet above the ground.");
        EXPECT_EQ(t.Row(19), r.family);
        EXPECT_EQ(t.Row(20), "");
    }
}

TEST(CloudHeight, FamilyLineAtTheBoundaries) {
    struct Case {
        int feet;
        std::string line;
    };
    const Case cases[] = {
        {9, kFog},     {10, kStratus}, {6499, kStratus}, {6500, ""},
        {6501, kAlto}, {19999, kAlto}, {20000, ""},      {20001, kCirrus},
    };
    for (const Case& c : cases) EXPECT_EQ(CloudFamilyLine(c.feet), c.line) << c.feet;
}

TEST(CloudHeight, LaysOutHeadingQuestionsAndResult) {
    TestConsole t;
    EXPECT_EQ(RunScreen(t, CloudHeight, "70\r60\r"), std::nullopt);
    EXPECT_EQ(t.Row(7), "");
    EXPECT_EQ(t.Row(8), "                             Height to the Clouds");
    EXPECT_EQ(t.At(8, 30).Fg(), Colour::Black);
    EXPECT_EQ(t.Row(12), "                        Enter the air temp. (deg F) 70");
    EXPECT_EQ(t.Row(13), "");
    EXPECT_EQ(t.Row(14), "                        Enter the wet-bulb temp. (deg F) 60");
    EXPECT_EQ(t.At(12, 25).Fg(), Colour::Blue);
    EXPECT_EQ(t.At(17, 20).Fg(), Colour::Blue);
    EXPECT_EQ(t.At(19, 20).Fg(), Colour::Blue);
    EXPECT_EQ(t.Row(22), "                   Press any key to return to menu...");

    TestConsole done;
    EXPECT_EQ(RunScreen(done, CloudHeight, "70\r60\r", " "), kit::MenuEntry::MenuLines);
}

TEST(CloudHeight, RefusedReadingsShowTheirMessageAndBeep) {
    struct Refusal {
        const char* keys;
        int row;
        std::string message;
    };
    // A refused air temperature is reported on row 15, before the second question is asked; a
    // refused pair is reported on row 16, below that question.
    const Refusal refusals[] = {
        {"32\r", 15, "                The temperature must lie between 33 and 120 degrees !!!"},
        {"121\r", 15, "                The temperature must lie between 33 and 120 degrees !!!"},
        {"40\r41\r", 16, "                      That simply can't be, recheck your data."},
        {"40\r32\r", 16, "              The temperature must be above freezing to be accurate"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.keys);
        TestConsole t;
        // The screen clears its work area after the pause, so the run has to end at the pause for
        // the message to be still there.
        t.keys.stopAtPause = true;
        RunScreen(t, CloudHeight, r.keys);
        EXPECT_EQ(t.Row(r.row - 1), "");
        EXPECT_EQ(t.Row(r.row), r.message);
        EXPECT_EQ(t.con.screen.Beeps(), 1);
        EXPECT_EQ(t.keys.pausesMs, std::vector<int>{2000});
    }
}

TEST(CloudHeight, AsksAgainFromTheHeadingAfterARefusal) {
    TestConsole t;
    // The first pair is refused, the second accepted: 87 degrees make 19773 feet, an Alto height.
    RunScreen(t, CloudHeight, "40\r41\r", "120\r33\r");
    EXPECT_EQ(t.Row(8), "                             Height to the Clouds");
    EXPECT_EQ(t.Row(12), "                        Enter the air temp. (deg F) 120");
    // Row 16 held the refusal and must be blank again.
    EXPECT_EQ(t.Row(16), "");
    EXPECT_EQ(t.Row(19), kAlto);
}

}  // namespace
}  // namespace nimbrel::calc
