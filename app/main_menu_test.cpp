#include "app/main_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forecast/rules/rule_table.h"
#include "kit/colours.h"
#include "kit/testing/test_console.h"
#include "kit/title_box.h"
#include "log/resume_places.h"

namespace nimbrel::app {
namespace {

// The main menu's console as start-up leaves it: MainTrap in force, sending an overflow to the weather log's
// add-a-day screen, and a fresh session.
struct MenuConsole : kit::testing::TestConsole {
    MenuConsole() : TestConsole(weatherlog::kDayEntry) {}
    Session session;
};
using TestConsole = MenuConsole;

const char* const kMenu[] = {
    "           <G>et a Forecast               <A>dd/Search Database",
    "           <C>elsius to Fahrenheit        <F>ahrenheit to Celsius",
    "           <R>elative Humidity & THI      <H>eight to the Clouds",
    "           <S>now Elevation               <V>arious Facts/Trivia",
    "           <E>quipment (basic)            <W>ind Chill",
    "           <U>tilities, Setup             <D>ocumentation",
    "           <Q>uit to DOS",
};

constexpr const char* kLocation = "\"Millbrook\",\"IL\",\"n\",\"1\"\r\n";
const std::string kHint = std::string(21, ' ') + "Choose one of the available options.";

// Runs the main menu until it quits or the scripted keys run out.
int RunMenu(TestConsole& t) {
    kit::DrawTitleBox(t.con.screen);
    return console::testing::RunUntilKeysRunOut([&] { return MainMenu(t.con, t.session); }).value_or(-1);
}

TEST(MainMenu, DrawsSevenLinesInBlackOnRows10To22) {
    TestConsole t;
    EXPECT_EQ(RunMenu(t), -1);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(t.Row(10 + 2 * i), kMenu[i]);
        EXPECT_EQ(t.At(10 + 2 * i, 12).Fg(), console::Colour::Black);
        EXPECT_EQ(t.Row(11 + 2 * i), "");
    }
    EXPECT_EQ(t.Row(7), "");
    EXPECT_EQ(t.Row(9), "");
    EXPECT_EQ(t.Row(3).substr(15, 22), "Nimbrel - version 3.5g");
    EXPECT_EQ(t.At(3, 16).Fg(), console::Colour::Brown);
    EXPECT_EQ(t.con.screen.Row(), 24);
    EXPECT_EQ(t.con.screen.Col(), 49);
}

TEST(MainMenu, UnlistedKeysGiveTheBeepAndTheHint) {
    for (auto keys : {std::string("B"), std::string("p"), std::string("Z"), std::string("1")}) {
        TestConsole t;
        t.Keys(keys);
        t.keys.stopAtPause = true;
        RunMenu(t);
        EXPECT_EQ(t.con.screen.Beeps(), 1) << keys;
        EXPECT_EQ(t.Row(24), kHint) << keys;
        EXPECT_EQ(t.At(24, 22).Fg(), console::Colour::Red);
        EXPECT_EQ(t.keys.pausesMs, std::vector<int>{2000});
    }
    for (auto special : {console::testing::kUpKey, console::testing::kF1Key}) {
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

TEST(MainMenu, EveryMenuLetterReachesItsAction) {
    // With no NIMB.CFG in the folder, the forecast, the log and the setup stop at the error screen for 53.
    struct Case {
        const char* keys;
        const char* shows;
    };
    const Case cases[] = {
        {"g", "ERROR # 53"},
        {"G", "ERROR # 53"},
        {"a", "ERROR # 53"},
        {"A", "ERROR # 53"},
        {"u", "ERROR # 53"},
        {"U", "ERROR # 53"},
        {"w", "Enter the temp. in degrees F.:"},
        {"W", "Enter the temp. in degrees F.:"},
        {"c", "Enter degrees Celsius:"},
        {"C", "Enter degrees Celsius:"},
        {"f", "Enter degrees F:"},
        {"F", "Enter degrees F:"},
        {"r", "Enter air temp (deg F)"},
        {"R", "Enter air temp (deg F)"},
        {"h", "Enter the air temp. (deg F)"},
        {"H", "Enter the air temp. (deg F)"},
        {"s", "AVERAGE temperature"},
        {"S", "AVERAGE temperature"},
        {"v", "<H>urricanes"},
        {"V", "<H>urricanes"},
        {"e", "What is a Sling Psychrometer?"},
        {"E", "What is a Sling Psychrometer?"},
        {"d", "Nimbrel - the Home Weather Forecaster"},
        {"D", "Nimbrel - the Home Weather Forecaster"},
    };
    for (const Case& c : cases) {
        TestConsole t;
        t.Keys(c.keys);
        EXPECT_EQ(RunMenu(t), -1) << c.keys;
        EXPECT_EQ(t.con.screen.Beeps(), 0) << c.keys;
        EXPECT_TRUE(t.Shows(c.shows)) << c.keys << " should show " << c.shows;
    }
}

// The forecast lines of a rising metric observation at 35 degrees, as the screen rows show them.
std::vector<std::string> ForecastRows(int16_t mb, int16_t sky, int16_t wind) {
    forecast::Observation obs;
    obs.pressureMb = mb;
    obs.tendency = 'R';
    obs.temperature = 35;
    obs.skyCondition = sky;
    obs.windDirection = wind;
    std::vector<std::string> rows;
    for (const forecast::RuleLines& rule : forecast::MatchingRules(obs))
        for (std::string line : rule.screen) {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            rows.push_back(line);
        }
    return rows;
}

TEST(MainMenu, ALongForecastIsReadWholeAndTheMenuComesBackUnderAWholeTitleBox) {
    const std::string kPrompt = std::string(17, ' ') + "  Press any key to return to menu...";
    TestConsole fresh;
    kit::DrawTitleBox(fresh.con.screen);
    struct Case {
        const char* name;
        const char* dialogue;  // from the unit question to the print question's answer
        std::vector<std::string> lines;
        int firstRow;  // of the forecast lines, once the prompt shows
        bool scrolled;
    };
    const Case cases[] = {
        {"eleven lines", "M 1012\rR35\r50\r4\r1\r\r", ForecastRows(1012, 1, 4), 13, false},
        {"twelve lines", "M 1000\rR35\r50\r8\r5\r\r", ForecastRows(1000, 5, 8), 12, true},
        {"a refused wind, then eleven lines", "M 1012\rR35\r50\r9\r4\r1\r\r", ForecastRows(1012, 1, 4), 13, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // To the return prompt, where the forecast stands complete.
        TestConsole t;
        t.WriteFile("NIMB.CFG", kLocation);
        t.Keys("g", c.dialogue);
        EXPECT_EQ(RunMenu(t), -1);
        ASSERT_EQ(c.lines.size(), c.firstRow == 13 ? 11u : 12u);
        for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(t.Row(c.firstRow + static_cast<int>(i)), c.lines[i]);
        EXPECT_EQ(t.Row(24), kPrompt);
        EXPECT_EQ(t.Row(1) != fresh.Row(1), c.scrolled);

        // One key further, at the main menu.
        TestConsole back;
        back.WriteFile("NIMB.CFG", kLocation);
        back.Keys("g", c.dialogue, " ");
        EXPECT_EQ(RunMenu(back), -1);
        for (int row = 1; row <= 6; ++row)
            for (int col = 1; col <= 80; ++col) ASSERT_EQ(back.At(row, col), fresh.At(row, col)) << row << "," << col;
        EXPECT_EQ(back.Row(10), kMenu[0]);
        EXPECT_EQ(back.Row(22), kMenu[6]);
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
        TestConsole t;
        t.Keys(run.keys, "x");
        EXPECT_EQ(RunMenu(t), -1);
        // The result waited on for the key, then the menu again.
        const console::Screen* shown = t.AtWaitShowing(run.shown);
        ASSERT_TRUE(shown);
        EXPECT_EQ(console::testing::TrimmedRow(*shown, run.row), run.shown);
        EXPECT_EQ(t.Row(10), kMenu[0]);
        EXPECT_NE(t.Row(run.row), run.shown);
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

// The equipment and documentation pages, E and D: the TitleBox and the menu come back after the last key.
TEST(ReferencePagesFromTheMenu, TitleBoxAndMenuComeBackAfterTheLastKey) {
    struct Case {
        const char* key;
        int prompts;
    };
    for (const Case& c : {Case{"E", 5}, Case{"d", 6}}) {
        TestConsole t;
        t.Keys(c.key, std::string(static_cast<size_t>(c.prompts), ' '));
        EXPECT_EQ(RunMenu(t), -1);
        EXPECT_EQ(t.At(1, 1).ch, 0xC9) << c.key;
        EXPECT_EQ(t.Row(3).substr(15, 22), "Nimbrel - version 3.5g") << c.key;
        EXPECT_EQ(t.Row(10), kMenu[0]) << c.key;
        EXPECT_EQ(t.Row(22), kMenu[6]) << c.key;
    }
}

TEST(MainMenu, UtilitiesKeyRequestsSetup) {
    TestConsole t;
    t.Keys("u");
    RunMenu(t);
    // Without a location file the reading fails at once, leaving the request standing.
    EXPECT_TRUE(t.session.location.setupRequested);
}

}  // namespace
}  // namespace nimbrel::app

namespace nimbrel::app {
namespace {

TEST(StartUp, TitleBoxStartupPageMenuAndQuit) {
    TestConsole t;
    t.Keys("x");  // ends the start-up page at once, during its pause
    try {
        RunProgram(t.con, t.session);
        FAIL() << "the menu should be waiting for a key";
    } catch (const console::testing::KeysExhausted&) {}
    EXPECT_EQ(t.Row(3).substr(15, 22), "Nimbrel - version 3.5g");
    EXPECT_EQ(t.Row(10), kMenu[0]);
    EXPECT_TRUE(t.keys.keys.empty());

    // Start-up puts MainTrap in force: a failure at the menu shows the error screen.
    console::testing::InMemoryConsole bare;
    Session session;
    bare.Keys("x", "g");
    EXPECT_THROW(RunProgram(bare.con, session), console::testing::KeysExhausted);
    EXPECT_EQ(bare.Row(2), "  ********  ERROR # 53   ********");
    EXPECT_TRUE(bare.failures.codes.empty());

    TestConsole quitting;
    quitting.Keys("x", "q");
    EXPECT_EQ(RunProgram(quitting.con, quitting.session), 0);
    EXPECT_EQ(quitting.Row(2), " Thank you for using Nimbrel!");
    EXPECT_EQ(quitting.con.screen.Fg(), console::Colour::LightGrey);
    EXPECT_EQ(quitting.con.screen.Bg(), console::Colour::Black);
}

}  // namespace
}  // namespace nimbrel::app
