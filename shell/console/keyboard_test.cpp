/*
 * Queues keystrokes on a TestConsole, runs keyboard calls and checks both what they return and
 * what the screen shows. The line-entry tests cover how numbers and text are read, refused and
 * asked for again; the last two cover waiting for a key and taking one. Every queued entry line
 * ends in CR, and each refused line has another behind it to answer the repeated prompt.
 */
#include "shell/console/keyboard.h"

#include <gtest/gtest.h>

#include "shell/console/testing/test_console.h"

namespace nimbrel::shell {
namespace {

using testing::TestConsole;

TEST(LineEntry, WholeNumbersRefuseWhatIsNotOneNumber) {
    struct Case { const char* typed; int16_t value; int redos; int overflows; };
    // Halves round to even, so 12.5 gives 12 and 13.5 gives 14. 40000 is above the int16_t limit
    // of 32767 and shows Overflow as well as Redo from start.
    const Case cases[] = {
        {"12\r", 12, 0, 0},          {"12.5\r", 12, 0, 0},       {"13.5\r", 14, 0, 0},
        {"\r", 0, 0, 0},             {"  -7  \r", -7, 0, 0},     {"1e2\r", 100, 0, 0},
        {"12abc\r5\r", 5, 1, 0},     {"1,2\r5\r", 5, 1, 0},      {"abc\r5\r", 5, 1, 0},
        {"40000\r5\r", 5, 1, 1},     {"-32768\r", -32768, 0, 0}, {".\r+\r3\r", 3, 2, 0},
    };
    for (const Case& c : cases) {
        TestConsole t;
        t.Keys(c.typed);
        t.con.screen.At(10, 1);
        EXPECT_EQ(t.con.keyboard.EnterWhole("Value : "), c.value) << c.typed;
        int redos = 0, overflows = 0, prompts = 0;
        for (int row = 10; row <= 24; ++row) {
            redos += t.Row(row) == "Redo from start";
            overflows += t.Row(row) == "Overflow";
            // The typed text follows the prompt on its row, so only the start of the row is
            // compared.
            prompts += t.Row(row).rfind("Value :", 0) == 0;
        }
        EXPECT_EQ(redos, c.redos) << c.typed;
        EXPECT_EQ(overflows, c.overflows) << c.typed;
        EXPECT_EQ(prompts, c.redos + 1) << c.typed;
    }
}

TEST(LineEntry, RefusalComesOnARowOfItsOwnAndThePromptAgain) {
    TestConsole t;
    t.Keys("40000\r9\r");
    t.con.screen.At(10, 7);
    EXPECT_EQ(t.con.keyboard.EnterWhole("N: "), 9);
    EXPECT_EQ(t.Row(10), "      N: 40000");
    EXPECT_EQ(t.Row(11), "Overflow");
    EXPECT_EQ(t.Row(12), "Redo from start");
    EXPECT_EQ(t.Row(13), "N: 9");
    EXPECT_EQ(t.con.screen.Row(), 14);
    EXPECT_EQ(t.con.screen.Col(), 1);
}

TEST(LineEntry, RealsTakeTheValueAsTyped) {
    TestConsole t;
    t.Keys("29.92\r", "1000.5\r", "3e39\r1\r");
    EXPECT_FLOAT_EQ(t.con.keyboard.EnterSingle(""), 29.92f);
    EXPECT_DOUBLE_EQ(t.con.keyboard.EnterDouble(""), 1000.5);
    EXPECT_FLOAT_EQ(t.con.keyboard.EnterSingle(""), 1.0f);  // 3e39 does not fit a single
}

TEST(LineEntry, TextEntryQuotesAndCommas) {
    // An unquoted comma refuses the line, so Salem, OR is taken only on the quoted second try. A
    // missing closing quote is accepted, and backspaces on an empty line change nothing.
    struct Case { const char* typed; const char* text; };
    const Case cases[] = {
        {"  Millbrook  \r", "Millbrook"},
        {"Salem, OR\r\"Salem, OR\"\r", "Salem, OR"},
        {"\"St. Mary\r", "St. Mary"},
        {"\r", ""},
        {"\x1b\r", "\x1b"},
        {"abc\b\bx\r", "ax"},
        {"\b\bok\r", "ok"},
    };
    for (const Case& c : cases) {
        TestConsole t;
        t.Keys(c.typed);
        EXPECT_EQ(t.con.keyboard.EnterText("? "), c.text) << c.typed;
    }
}

TEST(LineEntry, QuestionMarkOnlyWhenAsked) {
    TestConsole t;
    t.Keys("y\r", "n\r");
    t.con.screen.At(10, 1);
    t.con.keyboard.EnterText("Add another day, Y/n : ", Ask::WithQuestionMark);
    t.con.keyboard.EnterText("Plain : ");
    EXPECT_EQ(t.Row(10), "Add another day, Y/n : ? y");
    EXPECT_EQ(t.Row(11), "Plain : n");
}

TEST(LineEntry, TakesAtMost255CharactersAndBeepsAfter) {
    TestConsole t;
    t.Keys(std::string(260, '7') + "\r");
    t.con.screen.At(7, 1);
    EXPECT_EQ(t.con.keyboard.EnterText("").size(), 255u);
    // 260 characters less the 255 taken leave 5, one beep each.
    EXPECT_EQ(t.con.screen.Beeps(), 5);
}

TEST(LineEntry, SpecialKeysAndControlBytesDoNotEnterTheLine) {
    TestConsole t;
    // The literal is split because \x012 would be read as a single hex escape.
    t.Keys("1", testing::kUpKey, "\x01" "2\r");
    EXPECT_EQ(t.con.keyboard.EnterWhole(""), 12);
}

TEST(Keys, PauseEndsOnAKeyAndLeavesItQueued) {
    TestConsole t;
    t.Keys("x");
    t.con.keyboard.Pause(2);
    EXPECT_TRUE(t.keys.pausesMs.empty());
    EXPECT_EQ(t.con.keyboard.Poll(), "x");
    EXPECT_EQ(t.con.keyboard.Poll(), "");
    // The queue is empty now, so this Pause waits its full 3 seconds, recorded as 3000 ms.
    t.con.keyboard.Pause(3);
    EXPECT_EQ(t.keys.pausesMs, std::vector<int>{3000});
}

TEST(Keys, ReadKeyConsumesOneWholeKey) {
    TestConsole t;
    t.Keys(testing::kF1Key, "a");
    // F1 is a two-byte key starting with 0; ReadKey returns that 0 and drops the rest, so the next
    // call gives a.
    EXPECT_EQ(t.con.keyboard.ReadKey(), '\0');
    EXPECT_EQ(t.con.keyboard.ReadKey(), 'a');
    EXPECT_EQ(Upper('a'), 'A');
    EXPECT_EQ(Upper('\x81'), '\x81');
}

}  // namespace
}  // namespace nimbrel::shell
