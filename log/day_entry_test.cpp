#include "log/day_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "log/testing/log_console.h"

namespace nimbrel::weatherlog {
namespace {

using console::Colour;

using testing::Day;
using testing::kJanuary1992;
using testing::kJanuaryFile;
using testing::LogConsole;

// LogMenu key A, a unit letter, the key after the confirmation, then "Add another day" answered with Enter.
std::string AddOneDay(const std::string& unit, const std::string& readings) { return "A" + unit + " \r" + readings; }
constexpr const char* kStopAndLeave = "n\r\x1b";
// Readings of an ordinary American day: high, low, barometer, dry, wet, precipitation 0 (no snow question), cloud.
constexpr const char* kAmericanDay = "70\r50\r30\r60\r55\r0\r10\r";

TEST(DayEntry, ADayEnteredInEachSystemIsStoredAsItsExactBytes) {
    struct Case {
        const char* unit;
        const char* readings;
        std::string bytes;
    };
    const Case cases[] = {
        {"a", "70\r-3\r30.12\r50\r45\r.5\ryes\r100\r",
         std::string("\x00\x00\x01\x00\x00\x00\x46\x00\xFD\xFF\xC3\xF5\xF0\x41\x32\x00\x2D\x00"
                     "\x00\x00\x00\x3F\x59\x64\x00\x00\x00",
                     27)},
        {"m", "21\r-12\r1013.25\r18\r15\r12.5\r\r-5\r",
         std::string("\x00\x00\x01\x00\x00\x00\x15\x00\xF4\xFF\x00\x50\x7D\x44\x12\x00\x0F\x00"
                     "\x00\x00\x48\x41\x4E\xFB\xFF\x00\x00",
                     27)},
    };
    for (const Case& c : cases) {
        LogConsole t;
        t.Keys(kJanuary1992, AddOneDay(c.unit, c.readings), kStopAndLeave);
        EXPECT_TRUE(t.Run()) << c.unit;
        EXPECT_EQ(t.ReadFile(kJanuaryFile), c.bytes) << c.unit;
        EXPECT_EQ(t.units.Shown(), c.unit == std::string("a") ? "A" : "M");
    }
}

TEST(DayEntry, ConfirmationLinesAndHeadingOfEachPass) {
    struct Case {
        const char* key;  // LogMenu key
        const char* unit;
        int confirmationRow;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"A", "a", 15, "     You just chose the American standard, use Inches of mercury",
         "     Fahrenheit degrees, and inches of rainfall for this entire month."},
        {"R", "m", 10, "     You just chose the Metric standard, use Millibars, Cel-",
         "     sius degrees, and MM of rainfall for this entire month."},
    };
    for (const Case& c : cases) {
        LogConsole t;
        t.Keys(kJanuary1992, c.key, "x", c.unit);  // the x is ignored
        EXPECT_FALSE(t.Run());
        EXPECT_EQ(t.Row(8), "     Do you want to use the M)etric, or the A)merican standard :") << c.key;
        EXPECT_EQ(t.Row(c.confirmationRow), c.first) << c.key;
        EXPECT_EQ(t.Row(c.confirmationRow + 1), c.second) << c.key;
        EXPECT_EQ(t.Row(c.confirmationRow + 3), "                        Press any key to continue...") << c.key;
        EXPECT_EQ(t.Row(c.confirmationRow == 15 ? 10 : 14), "") << c.key;
    }

    // What the last unit question left is shown at the next print zone: the letter, the Escape character after an
    // Escape at the forecast's question, nothing before any question.
    const std::pair<kit::UnitAnswer, const char*> lefts[] = {
        {values::UnitSystem::Metric, "      M"}, {kit::UnitAnswer::Escape(), "      \x1b"}, {{}, ""}};
    for (const auto& [left, shown] : lefts) {
        LogConsole letter;
        letter.units = left;
        letter.Keys(kJanuary1992, "A");
        EXPECT_FALSE(letter.Run());
        EXPECT_EQ(letter.Row(8),
                  std::string("     Do you want to use the M)etric, or the A)merican standard :") + shown);
    }

    LogConsole t;
    t.Keys(kJanuary1992, "A", "a", " ", "\r");
    EXPECT_FALSE(t.Run());
    EXPECT_EQ(t.Row(7), std::string(27, ' ') + "January 1992");
    EXPECT_EQ(t.At(7, 28).Fg(), Colour::LightBlue);
    EXPECT_EQ(t.Row(9), std::string(24, ' ') + "Using American standard");
    EXPECT_EQ(t.Row(11), std::string(24, ' ') + "There have been 0 day(s) added");
    EXPECT_EQ(t.Row(13), std::string(24, ' ') + "Entering 1  1  1992");
    EXPECT_EQ(t.Row(15), std::string(24, ' ') + "High Temp :");
}

TEST(DayEntry, EachBarometerRefusalShowsItsMessageAndAsksOnlyTheBarometerAgain) {
    struct Case {
        const char* unit;
        const char* typed;
        int col;
        const char* message;
        const char* accepted;
    };
    const char* american = "You chose the American standard, use Inches of Mercury, press any key...";
    const char* metric = "You chose the Metric standard, use MB, press any key to continue...";
    const Case cases[] = {
        {"a", "26.99", 5, american, "30.12"},
        {"a", "34.5", 5, american, "34"},
        {"a", "1013", 5, american, "27"},
        {"a", "0", 15, "Use a correct Barometric pressure, press any key...", "30"},
        {"m", "699", 7, metric, "700"},
        {"m", "1200.5", 7, metric, "1200"},
    };
    for (const Case& c : cases) {
        const std::string refused = kJanuary1992 + AddOneDay(c.unit, "70\r50\r") + c.typed + "\r";
        LogConsole shown;
        shown.Keys(refused);
        EXPECT_FALSE(shown.Run());
        EXPECT_EQ(shown.Row(15), std::string(c.col - 1, ' ') + c.message) << c.typed;
        EXPECT_EQ(shown.At(15, c.col).Fg(), Colour::Black) << c.typed;

        LogConsole again;
        again.Keys(refused, " ");
        EXPECT_FALSE(again.Run());
        EXPECT_EQ(again.Row(15), std::string(24, ' ') + "Barometer :") << c.typed;

        LogConsole stored;
        stored.Keys(refused, " ", c.accepted, "\r60\r55\r0\r10\r", kStopAndLeave);
        EXPECT_TRUE(stored.Run()) << c.typed;
        const auto days = stored.ReadDays(kJanuaryFile);
        ASSERT_EQ(days.size(), 1u) << c.typed;
        EXPECT_EQ(days[0], Day(1, 70, 50, std::stof(c.accepted), 60, 55, 0, 'N', 10)) << c.typed;
    }
}

TEST(DayEntry, WetBulbAboveDryBulbIsRefusedAndOnlyTheWetBulbAskedAgain) {
    // A dry bulb of 50 followed by a wet bulb of 51 is the smallest whole-number excess.
    const std::string refused = kJanuary1992 + AddOneDay("a", "70\r50\r30\r50\r51\r");
    LogConsole shown;
    shown.Keys(refused);
    EXPECT_FALSE(shown.Run());
    EXPECT_EQ(shown.Row(15), "That's impossible, the Wet Bulb temperature must be equal to or lower");
    EXPECT_EQ(shown.Row(16), "than the Dry Bulb temperature.  Go see the Various Weather Facts area for");
    EXPECT_EQ(shown.Row(17), "more information.");
    EXPECT_EQ(shown.Row(19), "                        Press any key to continue...");
    EXPECT_EQ(shown.con.screen.Beeps(), 1);

    LogConsole again;
    again.Keys(refused, " ");
    EXPECT_FALSE(again.Run());
    // The refusal reaches down to row 19, so these rows must be blank again once the prompt is
    // back on row 15.
    for (int row = 16; row <= 19; ++row) EXPECT_EQ(again.Row(row), "") << row;
    EXPECT_EQ(again.Row(15), std::string(24, ' ') + "Wet Bulb Temp :");

    LogConsole stored;
    // The first blank dismisses the refusal; the 50 after it equals the dry bulb and must be
    // accepted.
    stored.Keys(refused, " 50\r0\r10\r", kStopAndLeave);
    EXPECT_TRUE(stored.Run());
    EXPECT_EQ(stored.ReadDays(kJanuaryFile), std::vector<DayRecord>{Day(1, 70, 50, 30, 50, 50, 0, 'N', 10)});
}

TEST(DayEntry, SnowQuestionOnlyForPrecipitationAboveZero) {
    struct Case {
        const char* precipAndSnow;
        char snow;
    };
    const Case cases[] = {{"0\r", 'N'},     {"-1\r", 'N'},    {".5\ryes\r", 'Y'}, {".5\r\r", 'N'},
                          {".5\rx\r", 'x'}, {".5\rY\r", 'Y'}, {".5\rn\r", 'N'},   {".5\r  N\r", 'N'}};
    for (const Case& c : cases) {
        LogConsole t;
        t.Keys(kJanuary1992, AddOneDay("a", std::string("70\r50\r30\r60\r55\r") + c.precipAndSnow + "42\r"),
               kStopAndLeave);
        EXPECT_TRUE(t.Run()) << c.precipAndSnow;
        const auto days = t.ReadDays(kJanuaryFile);
        ASSERT_EQ(days.size(), 1u) << c.precipAndSnow;
        EXPECT_EQ(days[0].snow, c.snow) << c.precipAndSnow;
        EXPECT_EQ(days[0].cloudCover, 42) << c.precipAndSnow;
    }
}

TEST(DayEntry, CloudCoverAboveOneHundredIsRefused) {
    const std::string refused = kJanuary1992 + AddOneDay("a", "70\r50\r30\r60\r55\r0\r101\r");
    LogConsole shown;
    shown.Keys(refused);
    EXPECT_FALSE(shown.Run());
    EXPECT_EQ(shown.Row(15), "      That's impossible, a percent cannot be more than 100, press any key.");

    // -5 is accepted; a second day, all readings empty but the barometer, takes 100.
    LogConsole stored;
    // The blank dismisses the refusal, -5 completes day 1, and a lone Enter asks for another day.
    // In day 2 the empty entries count as 0, so the wet bulb passes as equal to the dry bulb, and
    // zero precipitation brings no snow question.
    stored.Keys(refused, " -5\r", "\r", "\r\r30\r\r\r\r100\r", kStopAndLeave);
    EXPECT_TRUE(stored.Run());
    EXPECT_EQ(stored.ReadDays(kJanuaryFile),
              (std::vector<DayRecord>{Day(1, 70, 50, 30, 60, 55, 0, 'N', -5), Day(2, 0, 0, 30, 0, 0, 0, 'N', 100)}));
}

TEST(DayEntry, OnlyNStopsAddingAndTheMonthIsFullAtThirtyOneDays) {
    std::vector<DayRecord> days;
    for (int16_t d = 1; d <= 29; ++d) days.push_back(Day(d, 1, 1, 30, 1, 1, 0, 'N', 1));
    // "no" adds day 30, Enter adds day 31; then the full-month message.
    const std::string toFull = kJanuary1992 + std::string("Aa ") + "no\r" + kAmericanDay + "\r" + kAmericanDay;
    LogConsole t;
    t.WriteDays(kJanuaryFile, days);
    t.Keys(toFull);
    EXPECT_FALSE(t.Run());
    EXPECT_EQ(t.Row(11), std::string(24, ' ') + "There have been 31 day(s) added");
    EXPECT_EQ(t.Row(13), std::string(24, ' ') + "The month of January 1992 is full...");
    EXPECT_EQ(t.At(13, 25).Fg(), Colour::LightBlue);
    EXPECT_EQ(t.Row(15), "                        Press any key to continue...");
    const auto stored = t.ReadDays(kJanuaryFile);
    ASSERT_EQ(stored.size(), 31u);
    EXPECT_EQ(stored[29], Day(30, 70, 50, 30, 60, 55, 0, 'N', 10));
    EXPECT_EQ(stored[30], Day(31, 70, 50, 30, 60, 55, 0, 'N', 10));

    // Back at the LogMenu, A on the full month asks the unit question, then shows the message at once.
    LogConsole full;
    full.WriteDays(kJanuaryFile, stored);
    full.Keys(kJanuary1992, "Am ");
    EXPECT_FALSE(full.Run());
    EXPECT_EQ(full.Row(13), std::string(24, ' ') + "The month of January 1992 is full...");
    EXPECT_EQ(full.ReadDays(kJanuaryFile), stored);
}

TEST(DayEntry, ReplaceRefusesDaysOutsideTheMonthAndRewritesOneInPlace) {
    std::vector<DayRecord> days;
    for (int16_t d = 1; d <= 5; ++d) days.push_back(Day(d, d, d, 30, d, d, 0, 'N', d));
    struct Case {
        const char* typed;
        bool refused;
    };
    for (const Case& c : {Case{"6\r", true}, Case{"-1\r", true}, Case{"0\r", false}}) {
        LogConsole t;
        t.WriteDays(kJanuaryFile, days);
        t.Keys(kJanuary1992, "Ra ", c.typed);
        EXPECT_FALSE(t.Run());
        if (c.refused) {
            EXPECT_EQ(t.Row(13), std::string(24, ' ') + "That's not right, try again...") << c.typed;
            EXPECT_EQ(t.At(13, 25).Fg(), Colour::LightBlue);
            EXPECT_EQ(t.con.screen.Beeps(), 1);
        } else {
            EXPECT_EQ(t.Row(19), std::string(24, ' ') + "This month has 5 day(s) of record.") << c.typed;
        }
        EXPECT_EQ(t.ReadDays(kJanuaryFile), days) << c.typed;
    }

    // After a refusal the heading comes again and the question with it, without the unit question.
    LogConsole t;
    t.WriteDays(kJanuaryFile, days);
    t.Keys(kJanuary1992, "Rm ", "6\r", " ", "5\r", "20\r10\r1013\r15\r12\r2\rx\r80\r", "\x1b");
    EXPECT_TRUE(t.Run());
    days[4] = Day(5, 20, 10, 1013, 15, 12, 2, 'x', 80);
    EXPECT_EQ(t.ReadDays(kJanuaryFile), days);
    EXPECT_EQ(t.ReadFile(kJanuaryFile).size(), 5u * kRecordSize);
}

// The unit letter and the key after its confirmation are used up before the empty month is
// noticed, and nothing is written to the file.
TEST(DayEntry, ReplaceOnAMonthWithoutDaysAsksTheUnitFirst) {
    LogConsole t;
    t.Keys(kJanuary1992, "R", "a", " ");
    EXPECT_FALSE(t.Run());
    EXPECT_EQ(t.Row(13), std::string(24, ' ') + "There are no days to replace, go add some...");
    EXPECT_EQ(t.Row(15), "                        Press any key to continue...");
    EXPECT_EQ(t.ReadFile(kJanuaryFile), "");
}

}  // namespace
}  // namespace nimbrel::weatherlog
