#include "calc/calculators.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/main_menu.h"
#include "shell/testing/test_console.h"
#include "shell/title_box.h"

namespace nimbrel::calc {
namespace {

using shell::testing::TestConsole;

const std::string kFirstMenuLine = "           <G>et a Forecast               <A>dd/Search Database";

// The main menu from its top until it quits (0) or the scripted keys run out (-1).
int RunMenu(TestConsole& t) {
    shell::DrawTitleBox(t.con);
    try {
        return shell::MainMenu(t.con, t.state);
    } catch (const shell::testing::KeysExhausted&) {
        return -1;
    }
}

TEST(Calculators, EachMenuKeyRunsItsScreenAndComesBackToTheMenu) {
    struct Run {
        const char* keys;
        int row;
        std::string shown;
    };
    const Run runs[] = {
        {"r70\r60\r", 10, "                      Relative humidity = 55 percent"},
        {"h70\r60\r", 17, "                   The cloud base is 2273 feet above the ground."},
        {"w20\r20\r", 13,
         "                   The wind chill factor is-11 \xF8"
         "F"},
        {"c100\r", 12,
         "                       100 \xF8"
         "C equals 212 \xF8"
         "F"},
        {"f212\r", 12,
         "                       212 \xF8"
         "F EQUALS 100 \xF8"
         "C"},
        {"s40\r\r1000\r", 11, "  The snow level above your elevation is 1458 feet."},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.keys);
        TestConsole shown;
        shown.Keys(run.keys);
        RunMenu(shown);
        EXPECT_EQ(shown.Row(run.row), run.shown);

        TestConsole back;
        back.Keys(run.keys, "x");
        EXPECT_EQ(RunMenu(back), -1);
        EXPECT_EQ(back.Row(10), kFirstMenuLine);
        EXPECT_NE(back.Row(run.row), run.shown);
    }
}

TEST(Calculators, OverflowShowsTheErrorScreenAndTheProgramGoesOn) {
    TestConsole t;
    t.Keys("c18187\r");
    RunMenu(t);
    EXPECT_EQ(t.Row(2), "  ********  ERROR # 6   ********");
    EXPECT_EQ(t.Row(15), "Press any key to resume with program.");

    // Enter leaves the error screen for the add-a-day screen, whose closed month file sends the program on to the
    // main menu (perhaps through a second error screen, which the next Enter leaves); Q then quits as usual.
    TestConsole resumed;
    resumed.Keys("c18187\r", "\r", "\r", "q");
    EXPECT_EQ(RunMenu(resumed), 0);
}

}  // namespace
}  // namespace nimbrel::calc
