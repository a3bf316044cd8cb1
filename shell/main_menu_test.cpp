/*
 * Runs the menu on a TestConsole fed with scripted keys, then checks the screen cells, beeps and
 * pauses it leaves behind. Most tests go through RunMenu, where 0 means the user quit and -1 means
 * the keys ran out while something was still waiting for one. The start-up test calls RunProgram
 * instead and handles the end of the keys itself. Each run gets a fresh console, so beeps and
 * screen text never carry over.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include "shell/console/testing/test_console.h"

namespace nimbrel::shell {
namespace {

using testing::TestConsole;

// The program's own table is private to its source file, so a change to the menu text has to be
// made here as well.
const char* const kMenu[] = {
    "           <G>et a Forecast               <A>dd/Search Database",
    "           <C>elsius to Fahrenheit        <F>ahrenheit to Celsius",
    "           <R>elative Humidity & THI      <H>eight to the Clouds",
    "           <S>now Elevation               <V>arious Facts/Trivia",
    "           <E>quipment (basic)            <W>ind Chill",
    "           <U>tilities, Setup             <D>ocumentation",
    "           <Q>uit to DOS",
};

// The 21 spaces put the first letter in column 22, the cell whose colour is checked below.
const std::string kHint = std::string(21, ' ') + "Choose one of the available options.";

// Runs the main menu until it quits or the scripted keys run out.
int RunMenu(TestConsole& t) {
    // MainMenu expects the box to be there already, as RunProgram draws it before entering the
    // loop.
    DrawTitleBox(t.con);
    try {
        return MainMenu(t.con, t.state);
    } catch (const testing::KeysExhausted&) {
        return -1;
    }
}

TEST(MainMenu, DrawsSevenLinesInBlackOnRows10To22) {
    TestConsole t;
    // With no keys scripted, the run stops at the first wait, just after the menu is drawn.
    EXPECT_EQ(RunMenu(t), -1);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(t.Row(10 + 2 * i), kMenu[i]);
        // Column 12 holds the "<" after 11 spaces; a blank cell there would prove nothing about
        // the text colour.
        EXPECT_EQ(t.At(10 + 2 * i, 12).fg, 0);
        EXPECT_EQ(t.Row(11 + 2 * i), "");
    }
    EXPECT_EQ(t.Row(7), "");
    EXPECT_EQ(t.Row(9), "");
    // Offset 15 is column 16, the same cell whose colour is checked next; the title must survive
    // the clearing of the work area.
    EXPECT_EQ(t.Row(3).substr(15, 22), "Nimbrel - version 3.5g");
    EXPECT_EQ(t.At(3, 16).fg, 6);
    EXPECT_EQ(t.con.screen.Row(), 24);
    EXPECT_EQ(t.con.screen.Col(), 49);
}

TEST(MainMenu, UnlistedKeysGiveTheBeepAndTheHint) {
    for (auto keys : {std::string("B"), std::string("p"), std::string("Z"), std::string("1")}) {
        TestConsole t;
        t.Keys(keys);
        // Ends the run inside the hint's pause, before the menu is drawn again, so the hint can
        // still be read on row 24.
        t.keys.stopAtPause = true;
        RunMenu(t);
        EXPECT_EQ(t.con.screen.Beeps(), 1) << keys;
        EXPECT_EQ(t.Row(24), kHint) << keys;
        EXPECT_EQ(t.At(24, 22).fg, 4);
        EXPECT_EQ(t.keys.pausesMs, std::vector<int>{2000});
    }
    // Special keys are refused just like unlisted letters.
    for (auto special : {testing::kUpKey, testing::kF1Key}) {
        TestConsole t;
        t.Keys(special);
        t.keys.stopAtPause = true;
        RunMenu(t);
        EXPECT_EQ(t.con.screen.Beeps(), 1);
        EXPECT_EQ(t.Row(24), kHint);
    }
}

TEST(MainMenu, KeyPressedDuringTheHintIsTheNextChoice) {
    TestConsole t;
    t.Keys("b", "q");
    EXPECT_EQ(RunMenu(t), 0);
    // The "q" ended the hint's pause at once and was then taken as the choice.
    EXPECT_TRUE(t.keys.pausesMs.empty());
}

TEST(MainMenu, QuitKeysEndWithStatus0) {
    for (const char* key : {"q", "Q", "\x1b"}) {
        TestConsole t;
        t.Keys(key);
        EXPECT_EQ(RunMenu(t), 0) << key;
        EXPECT_EQ(t.con.screen.Beeps(), 0);
    }
}

// Looks at one row at a time, so a text that wraps onto the next row is not found.
bool ScreenHolds(const TestConsole& t, const std::string& text) {
    for (int row = 1; row <= 25; ++row)
        if (t.FullRow(row).find(text) != std::string::npos) return true;
    return false;
}

TEST(MainMenu, EveryMenuLetterReachesItsAction) {
    // With no NIMB.CFG in the folder, the forecast, the log and the setup stop at the error screen for 53.
    struct Case { const char* keys; const char* shows; };
    // Both cases of the twelve letters that open a screen; the quit keys have their own test.
    const Case cases[] = {
        {"g", "ERROR # 53"},                  {"G", "ERROR # 53"},
        {"a", "ERROR # 53"},                  {"A", "ERROR # 53"},
        {"u", "ERROR # 53"},                  {"U", "ERROR # 53"},
        {"w", "Enter the temp. in degrees F.:"}, {"W", "Enter the temp. in degrees F.:"},
        {"c", "Enter degrees Celsius:"},      {"C", "Enter degrees Celsius:"},
        {"f", "Enter degrees F:"},            {"F", "Enter degrees F:"},
        {"r", "Enter air temp (deg F)"},      {"R", "Enter air temp (deg F)"},
        {"h", "Enter the air temp. (deg F)"}, {"H", "Enter the air temp. (deg F)"},
        {"s", "AVERAGE temperature"},         {"S", "AVERAGE temperature"},
        {"v", "<H>urricanes"},                {"V", "<H>urricanes"},
        {"e", "What is a Sling Psychrometer?"}, {"E", "What is a Sling Psychrometer?"},
        {"d", "Nimbrel - the Home Weather Forecaster"}, {"D", "Nimbrel - the Home Weather Forecaster"},
    };
    for (const Case& c : cases) {
        TestConsole t;
        t.Keys(c.keys);
        // The one key opens the screen, which then waits for a key that never comes, so its text
        // is still showing when the run ends.
        EXPECT_EQ(RunMenu(t), -1) << c.keys;
        EXPECT_EQ(t.con.screen.Beeps(), 0) << c.keys;
        EXPECT_TRUE(ScreenHolds(t, c.shows)) << c.keys << " should show " << c.shows;
    }
}

// The flag starts out false in a new State, so only the key can have turned it on.
TEST(MainMenu, UtilitiesKeyRequestsSetup) {
    TestConsole t;
    t.Keys("u");
    RunMenu(t);
    // Without a location file the reading fails at once, leaving the request standing.
    EXPECT_TRUE(t.state.setupRequested);
}

}  // namespace
}  // namespace nimbrel::shell

namespace nimbrel::shell {
namespace {

TEST(StartUp, TitleBoxStartupPageMenuAndQuit) {
    TestConsole t;
    t.Keys("x");  // ends the start-up page at once, during its pause
    try {
        RunProgram(t.con, t.state);
        // Reached only if RunProgram returns, which would mean the menu ended without a quit key.
        FAIL() << "the menu should be waiting for a key";
    } catch (const testing::KeysExhausted&) {
    }
    EXPECT_EQ(t.Row(3).substr(15, 22), "Nimbrel - version 3.5g");
    EXPECT_EQ(t.Row(10), kMenu[0]);
    EXPECT_EQ(t.con.trap, Trap::Main);
    // The start-up page used up the "x"; the menu then found no key to read.
    EXPECT_TRUE(t.keys.keys.empty());

    // The same start with a "q" added, to follow the run through the exit screen and its final
    // colours, 7 on 0.
    TestConsole quitting;
    quitting.Keys("x", "q");
    EXPECT_EQ(RunProgram(quitting.con, quitting.state), 0);
    EXPECT_EQ(quitting.Row(2), " Thank you for using Nimbrel!");
    EXPECT_EQ(quitting.con.screen.Fg(), 7);
    EXPECT_EQ(quitting.con.screen.Bg(), 0);
}

}  // namespace
}  // namespace nimbrel::shell
