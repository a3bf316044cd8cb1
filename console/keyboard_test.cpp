#include "console/keyboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "console/testing/in_memory_console.h"

namespace nimbrel::console {
namespace {

using testing::InMemoryConsole;

TEST(LineEntry, WholeNumbersRefuseWhatIsNotOneNumber) {
    struct Case {
        const char* typed;
        int16_t value;
        int redos;
        int overflows;
    };
    const Case cases[] = {
        {"12\r", 12, 0, 0},     {"12.5\r", 12, 0, 0},    {"13.5\r", 14, 0, 0},       {"\r", 0, 0, 0},
        {"  -7  \r", -7, 0, 0}, {"1e2\r", 100, 0, 0},    {"12abc\r5\r", 5, 1, 0},    {"1,2\r5\r", 5, 1, 0},
        {"abc\r5\r", 5, 1, 0},  {"40000\r5\r", 5, 1, 1}, {"-32768\r", -32768, 0, 0}, {".\r+\r3\r", 3, 2, 0},
    };
    for (const Case& c : cases) {
        InMemoryConsole t;
        t.Keys(c.typed);
        t.con.screen.At(10, 1);
        EXPECT_EQ(t.con.keyboard.EnterWhole("Value : "), c.value) << c.typed;
        int redos = 0, overflows = 0, prompts = 0;
        for (int row = 10; row <= 24; ++row) {
            redos += t.Row(row) == "Redo from start";
            overflows += t.Row(row) == "Overflow";
            prompts += t.Row(row).rfind("Value :", 0) == 0;
        }
        EXPECT_EQ(redos, c.redos) << c.typed;
        EXPECT_EQ(overflows, c.overflows) << c.typed;
        EXPECT_EQ(prompts, c.redos + 1) << c.typed;
    }
}

TEST(LineEntry, RefusalComesOnARowOfItsOwnAndThePromptAgain) {
    InMemoryConsole t;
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
    InMemoryConsole t;
    t.Keys("29.92\r", "1000.5\r", "3e39\r1\r");
    EXPECT_FLOAT_EQ(t.con.keyboard.EnterSingle(""), 29.92f);
    EXPECT_DOUBLE_EQ(t.con.keyboard.EnterDouble(""), 1000.5);
    EXPECT_FLOAT_EQ(t.con.keyboard.EnterSingle(""), 1.0f);  // 3e39 does not fit a single
}

TEST(LineEntry, TextEntryQuotesAndCommas) {
    struct Case {
        const char* typed;
        const char* text;
    };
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
        InMemoryConsole t;
        t.Keys(c.typed);
        EXPECT_EQ(t.con.keyboard.EnterText("? "), c.text) << c.typed;
    }
}

TEST(LineEntry, QuestionMarkOnlyWhenAsked) {
    InMemoryConsole t;
    t.Keys("y\r", "n\r");
    t.con.screen.At(10, 1);
    t.con.keyboard.EnterText("Add another day, Y/n : ", Ask::WithQuestionMark);
    t.con.keyboard.EnterText("Plain : ");
    EXPECT_EQ(t.Row(10), "Add another day, Y/n : ? y");
    EXPECT_EQ(t.Row(11), "Plain : n");
}

TEST(LineEntry, TakesAtMost255CharactersAndBeepsAfter) {
    InMemoryConsole t;
    t.Keys(std::string(260, '7') + "\r");
    t.con.screen.At(7, 1);
    EXPECT_EQ(t.con.keyboard.EnterText("").size(), 255u);
    EXPECT_EQ(t.con.screen.Beeps(), 5);
}

TEST(LineEntry, RefusedKeysBeepOncePerBurst) {
    using namespace std::chrono_literals;
    using testing::Typed;
    struct Case {
        const char* label;
        std::vector<Typed> afterFullLine;  // typed once the line holds 255 characters
        int beeps;
        std::string end;  // the line's last characters
    };
    const Case cases[] = {
        {"a paste read in one go", {{std::string(100000, 'p'), 0ms}}, 1, "77"},
        {"a held key, 30 ms apart", {{"hhhhhhhhhh", 30ms}}, 1, "77"},
        {"99 ms apart", {{"xxx", 99ms}}, 1, "77"},
        {"100 ms apart: each on its own", {{"xxx", 100ms}}, 3, "77"},
        {"typed keys", {{"xxxxx", testing::kTyping}}, 5, "77"},
        {"two pastes 150 ms apart", {{"aaaa", 0ms}, {"b", 150ms}, {"bbbb", 0ms}}, 2, "77"},
        // Backspace makes room for one more key, which is taken: the keys after it are a burst of their own.
        {"a key taken in between", {{"aaaa\bcddd", 0ms}}, 2, "7c"},
        {"a control byte, neither taken nor refused", {{"aa\x01a", 0ms}}, 1, "77"},
    };
    for (const Case& c : cases) {
        InMemoryConsole t;
        t.Keys(Typed{std::string(255, '7'), 0ms});
        for (const Typed& typed : c.afterFullLine) t.Keys(typed);
        t.Keys("\r");
        t.con.screen.At(7, 1);
        const std::string line = t.con.keyboard.EnterText("");
        EXPECT_EQ(line.size(), 255u) << c.label;
        EXPECT_EQ(line.substr(253), c.end) << c.label;
        EXPECT_EQ(t.con.screen.Beeps(), c.beeps) << c.label;
    }
}

TEST(LineEntry, SpecialKeysAndControlBytesDoNotEnterTheLine) {
    InMemoryConsole t;
    t.Keys("1", testing::kUpKey,
           "\x01"
           "2\r");
    EXPECT_EQ(t.con.keyboard.EnterWhole(""), 12);
}

TEST(Keys, PauseEndsOnAKeyAndLeavesItQueued) {
    InMemoryConsole t;
    t.Keys("x");
    t.con.keyboard.Pause(2);
    EXPECT_TRUE(t.keys.pausesMs.empty());
    EXPECT_EQ(t.con.keyboard.Poll(), Key::Typed('x'));
    EXPECT_EQ(t.con.keyboard.Poll(), std::nullopt);
    t.con.keyboard.Pause(3);
    EXPECT_EQ(t.keys.pausesMs, std::vector<int>{3000});
}

TEST(Keys, ReadKeyConsumesOneWholeKey) {
    InMemoryConsole t;
    t.Keys(testing::kF1Key, "a");
    EXPECT_EQ(t.con.keyboard.ReadKey(), '\0');
    EXPECT_EQ(t.con.keyboard.ReadKey(), 'a');
    EXPECT_EQ(Upper('a'), 'A');
    EXPECT_EQ(Upper('\x81'), '\x81');
}

}  // namespace
}  // namespace nimbrel::console
