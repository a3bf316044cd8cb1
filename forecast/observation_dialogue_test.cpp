#include "forecast/observation_dialogue.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/colours.h"
#include "kit/testing/test_console.h"

namespace nimbrel::forecast {
namespace {

using console::Colour;

using console::testing::KeysExhausted;
using kit::testing::TestConsole;

// The first three fields are the answers typed in the setup test further down; the setup adds the
// fourth itself.
constexpr const char* kMillbrook = "\"Millbrook\",\"IL\",\"n\",\"1\"\r\n";
// The text ends at the colon because Row drops the blanks that follow it on the screen.
constexpr const char* kUnitPrompt = "     Do you want to use the M)etric, or the A)merican standard :";
constexpr const char* kRefusal = "                 That cannot be, enter a valid number...";

// The console and what the dialogue keeps: the location and the unit system.
struct ForecastConsole : TestConsole {
    location::Location location;
    kit::UnitAnswer units;
};

// A console whose NIMB.CFG holds a finished record.
struct Dialogue : ForecastConsole {
    Dialogue() { WriteFile("NIMB.CFG", kMillbrook); }
    // Runs the dialogue to its end, or to where the keys run out (empty then).
    std::optional<Observation> Run() {
        return console::testing::RunUntilKeysRunOut([&] { return ObservationDialogue(con, location, units); })
            .value_or(std::nullopt);
    }
};

// The answers after the barometer: tendency, temperature, humidity, wind, sky.
constexpr const char* kRest = "R45\r50\r8\r4\r";

TEST(ObservationDialogue, UnitQuestionIgnoresOtherKeys) {
    Dialogue d;
    d.Keys("X1\r", console::testing::kUpKey, "z");
    EXPECT_FALSE(d.Run());
    EXPECT_EQ(d.Row(7), "");
    EXPECT_EQ(d.Row(8), "");
    EXPECT_EQ(d.Row(9), kUnitPrompt);
    EXPECT_EQ(d.Row(10), "");
    EXPECT_EQ(d.con.screen.Row(), 11);
    EXPECT_EQ(d.units, kit::UnitAnswer());
    EXPECT_EQ(d.con.screen.Beeps(), 0);
}

TEST(ObservationDialogue, EscapeAtEitherQuestionLeavesWithoutAnObservation) {
    struct Case {
        const char* typed;
        const char* unitAfter;
    };
    const Case cases[] = {
        {"\x1b", "\x1b"},
        {"a 30\r\x1b", "A"},  // at the tendency question
        {"m 1013\rx\x1b", "M"},
    };
    for (const Case& c : cases) {
        Dialogue d;
        d.Keys(c.typed);
        EXPECT_FALSE(ObservationDialogue(d.con, d.location, d.units)) << c.typed;
        EXPECT_EQ(d.units.Shown(), c.unitAfter) << c.typed;
        EXPECT_TRUE(d.keys.keys.empty()) << c.typed;
    }
}

TEST(ObservationDialogue, UnitChoiceNamesItsUnits) {
    struct Case {
        const char* key;
        const char* first;
        const char* second;
        const char* barometer;
        const char* reading;
        const char* temp;
    };
    const Case cases[] = {
        {"m", "     You just chose the Metric standard, use Millibars, and",
         "     Celsius degrees through the remainder of this session.",
         "              Enter barometer reading in Millibars :", "1013\r",
         "              What is the current temperature, C. :"},
        {"A", "     You just chose the American standard, use Inches of mercury,",
         "     and Fahrenheit degrees through the remainder of this session.",
         "              Enter barometer reading in inches of mercury:", "30\r",
         "              What is the current temperature, F. :"},
    };
    // Three consoles stop at successive points, because the continue prompt clears the text that
    // names the units before the barometer is asked.
    for (const Case& c : cases) {
        Dialogue d;
        d.Keys(c.key);
        EXPECT_FALSE(d.Run());
        EXPECT_EQ(d.Row(11), c.first);
        EXPECT_EQ(d.Row(12), c.second);
        EXPECT_EQ(d.Row(14), "                        Press any key to continue...");

        Dialogue next;
        next.Keys(c.key, " ");
        EXPECT_FALSE(next.Run());
        EXPECT_EQ(next.Row(7), "");
        EXPECT_EQ(next.Row(8), c.barometer);

        Dialogue temp;
        // The tendency is a single key without Enter, so the temperature question follows at once,
        // two empty rows further down.
        temp.Keys(c.key, " ", c.reading, "S");
        EXPECT_FALSE(temp.Run());
        EXPECT_EQ(temp.Row(11), "              Is the barometer <R>ising, <F>alling, or <S>teady :");
        EXPECT_EQ(temp.Row(14), c.temp);
    }
}

TEST(ObservationDialogue, BarometerOutsideItsRangeIsAskedAgain) {
    struct Case {
        const char* unit;
        const char* first;
        const char* then;
        int16_t mb;
        double inches;
    };
    const Case cases[] = {
        {"A", "27\r", "", 0, 27},
        {"A", "34\r", "", 0, 34},
        {"A", "26.99\r", " 29.92\r", 0, 29.92},
        {"A", "34.01\r", " 35\r 30\r", 0, 30},
        {"A", "\r", " 30\r", 0, 30},  // an empty line is 0
        {"M", "800\r", "", 800, 0},
        {"M", "1150\r", "", 1150, 0},
        {"M", "799\r", " 1151\r 1013\r", 1013, 0},
        {"M", "1013.5\r", "", 1014, 0},
        {"M", "1012.5\r", "", 1012, 0},
    };
    for (const Case& c : cases) {
        Dialogue d;
        d.Keys(c.unit, " ", c.first, c.then, kRest);
        const std::optional<Observation> obs = d.Run();
        ASSERT_TRUE(obs) << c.first;
        EXPECT_EQ(obs->pressureMb, c.mb) << c.first;
        EXPECT_DOUBLE_EQ(obs->pressureInHg, c.inches) << c.first;

        Dialogue first;  // stops at the refusal's key wait, or at the tendency question
        first.Keys(c.unit, " ", c.first);
        first.Run();
        EXPECT_EQ(first.Shows(kRefusal), *c.then != '\0') << c.first;
    }
}

TEST(ObservationDialogue, RefusedBarometerIsShownInBlackAndTheQuestionComesBackAlone) {
    Dialogue d;
    d.Keys("M 799\r");
    EXPECT_FALSE(d.Run());
    EXPECT_EQ(d.Row(8), "              Enter barometer reading in Millibars : 799");
    EXPECT_EQ(d.Row(10), kRefusal);
    EXPECT_EQ(d.At(10, 18).Fg(), Colour::Black);
    EXPECT_EQ(d.Row(12), "                        Press any key to continue...");

    d.Keys("M 799\r ");
    EXPECT_FALSE(d.Run());
    EXPECT_EQ(d.Row(8), "              Enter barometer reading in Millibars :");
    EXPECT_FALSE(d.Shows(kRefusal));
}

TEST(ObservationDialogue, FillsEveryField) {
    Dialogue d;
    d.Keys("x\r", "m ", "1020\r", "xf", "-40\r", "100\r", "9\r", "0\r", "8\r", "6\r", "0\r", "5\r");
    const std::optional<Observation> obs = d.Run();
    ASSERT_TRUE(obs);
    EXPECT_EQ(d.units, kit::UnitAnswer(values::UnitSystem::Metric));
    EXPECT_EQ(obs->pressureMb, 1020);
    EXPECT_EQ(obs->tendency, 'F');
    EXPECT_EQ(obs->temperature, -40);
    EXPECT_EQ(obs->humidity, 100);
    EXPECT_EQ(obs->windDirection, 8);
    EXPECT_EQ(obs->skyCondition, 5);
    EXPECT_EQ(d.con.screen.Beeps(), 4);  // the four invalid choices
}

TEST(ObservationDialogue, HumidityOutsideItsRangeBeepsAndRedrawsTheWholeScreen) {
    struct Case {
        const char* typed;
        bool refused;
    };
    const Case cases[] = {{"0\r", true}, {"101\r", true}, {"1\r", false}, {"100\r", false}};
    for (const Case& c : cases) {
        Dialogue d;
        d.keys.stopAtPause = true;  // look at the screen during the refusal's pause
        d.Keys("A 30\rR45\r", c.typed);
        d.Run();
        EXPECT_EQ(d.Shows("              No it's not, try again"), c.refused) << c.typed;
        EXPECT_EQ(d.con.screen.Beeps(), c.refused ? 1 : 0) << c.typed;

        if (!c.refused) continue;
        Dialogue redrawn;
        redrawn.Keys("A 30\rR45\r", c.typed);
        redrawn.Run();
        EXPECT_EQ(redrawn.keys.pausesMs, (std::vector<int>{2000})) << c.typed;
        EXPECT_EQ(redrawn.Row(3).substr(15, 22), "Nimbrel - version 3.5g") << c.typed;
        // The first of the two empty lines falls on the line end that the TitleBox's last row brought.
        EXPECT_EQ(redrawn.Row(7), "") << c.typed;
        EXPECT_EQ(redrawn.Row(8), "              What is the Relative Humidity, percent :") << c.typed;
        EXPECT_FALSE(redrawn.Shows("              Is the barometer <R>ising, <F>alling, or <S>teady :"));
    }
}

TEST(ObservationDialogue, WindMenuThenSkyMenu) {
    Dialogue d;
    d.Keys("A 30\rR45\r50\r");
    EXPECT_FALSE(d.Run());
    EXPECT_EQ(d.Row(9), "");
    EXPECT_EQ(d.Row(10), "                 What direction is the wind coming from ?");
    EXPECT_EQ(d.Row(12), "                              <1> North");
    EXPECT_EQ(d.Row(19), "                              <8> South West");
    EXPECT_EQ(d.con.screen.Row(), 20);
    EXPECT_EQ(d.con.screen.Col(), 45);

    d.Keys("A 30\rR45\r50\r9\r");
    d.keys.stopAtPause = true;
    EXPECT_FALSE(d.Run());
    EXPECT_EQ(d.Row(24), "                     Choose one of the available options.");
    EXPECT_EQ(d.At(24, 22).Fg(), Colour::Red);

    d.keys.stopAtPause = false;
    d.Keys("A 30\rR45\r50\r4\r");
    EXPECT_FALSE(d.Run());
    EXPECT_EQ(d.Row(7), "");
    EXPECT_EQ(d.Row(8), "                            Enter Sky Conditions:");
    EXPECT_EQ(d.Row(10), "                             <1> Clear");
    EXPECT_EQ(d.Row(14), "                             <5> Overcast with Precip.");
    EXPECT_EQ(d.Row(15), "");
    EXPECT_EQ(d.con.screen.Row(), 16);
    EXPECT_EQ(d.con.screen.Col(), 56);
}

TEST(ObservationDialogue, RunsTheSetupFirstWhenNoRecordIsFinished) {
    Dialogue d;
    d.WriteFile("NIMB.CFG", "");
    d.Keys("Millbrook\rIL\rn\r");
    EXPECT_FALSE(d.Run());
    EXPECT_EQ(d.ReadFile("NIMB.CFG"), kMillbrook);
    EXPECT_EQ(d.Row(14), kUnitPrompt);
    EXPECT_EQ(d.location.record.city, "Millbrook");
}

TEST(ObservationDialogue, MissingLocationFileEndsTheForecastAtTheMainMenu) {
    ForecastConsole t;
    t.Keys("\r", "A");
    EXPECT_THROW(ObservationDialogue(t.con, t.location, t.units), kit::Unwind);
    EXPECT_EQ(t.keys.keys.size(), 1u);  // the unit question was never asked
    EXPECT_EQ(t.units, kit::UnitAnswer());
}

}  // namespace
}  // namespace nimbrel::forecast
