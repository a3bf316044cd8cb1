#include "kit/routines.h"

#include <gtest/gtest.h>

#include "kit/colours.h"
#include "kit/testing/test_console.h"
#include "kit/title_box.h"

namespace nimbrel::kit {
namespace {

using testing::TestConsole;

TEST(TitleBox, DrawsRows1To6InTheirColours) {
    TestConsole t;
    DrawTitleBox(t.con.screen);
    std::string rule(78, '\xCD');
    EXPECT_EQ(t.FullRow(1), "\xC9" + rule + "\xBB");
    EXPECT_EQ(t.FullRow(2), "\xBA" + std::string(78, ' ') + "\xBA");
    EXPECT_EQ(t.FullRow(3).substr(15, 22), "Nimbrel - version 3.5g");
    EXPECT_EQ(t.At(3, 16).Fg(), console::Colour::Brown);
    EXPECT_EQ(t.At(3, 1).Fg(), console::Colour::Blue);
    EXPECT_EQ(t.FullRow(3)[79], '\xBA');
    EXPECT_EQ(t.FullRow(4)[79], '\xBA');
    EXPECT_EQ(t.FullRow(6), "\xC8" + rule + "\xBC");
    EXPECT_EQ(t.con.screen.Row(), 7);
    EXPECT_EQ(t.con.screen.Col(), 1);
    EXPECT_EQ(t.con.screen.Fg(), console::Colour::Blue);
    EXPECT_EQ(t.con.screen.Bg(), console::Colour::LightGrey);
    EXPECT_EQ(t.con.screen.Border(), console::Colour::DarkGrey);
    EXPECT_EQ(t.At(25, 1).Bg(), console::Colour::LightGrey);
}

TEST(ClearWorkArea, BlanksColumns1To79OfRows7To24Only) {
    TestConsole t;
    DrawTitleBox(t.con.screen);
    for (int row = 7; row <= 25; ++row) {
        t.con.screen.At(row, 1);
        t.con.screen.Put(std::string(80, 'x').substr(0, row == 24 ? 79 : 80));
    }
    ClearWorkArea(t.con.screen);
    for (int row = 7; row <= 23; ++row) EXPECT_EQ(t.FullRow(row), std::string(79, ' ') + "x") << row;
    EXPECT_EQ(t.Row(24), "");
    EXPECT_EQ(t.FullRow(25), std::string(80, 'x'));
    EXPECT_EQ(t.FullRow(1)[0], '\xC9');
    EXPECT_EQ(t.con.screen.Row(), 7);
    EXPECT_EQ(t.con.screen.Fg(), console::Colour::Blue);
}

TEST(Routines, ContinuePromptAndReturnToMenu) {
    TestConsole t;
    DrawTitleBox(t.con.screen);
    t.Keys("ab");
    t.con.screen.At(7, 1);
    ContinuePrompt(t.con);
    EXPECT_EQ(t.Row(8), "                        Press any key to continue...");
    EXPECT_EQ(t.At(8, 25).Fg(), console::Colour::Black);
    EXPECT_EQ(t.con.screen.Fg(), console::Colour::Blue);
    t.con.screen.At(22, 1);
    t.con.screen.Put("old text on row 22");
    EXPECT_EQ(ReturnToMenu(t.con), MenuEntry::MenuLines);
    EXPECT_TRUE(t.keys.keys.empty());
    EXPECT_EQ(t.Row(22), "");  // cleared again after the key
    EXPECT_EQ(t.con.screen.Row(), 7);
}

TEST(Routines, ReturnToMenuPromptStandsAtRow22Column18) {
    TestConsole t;
    DrawTitleBox(t.con.screen);
    try {
        ReturnToMenu(t.con);
    } catch (const console::testing::KeysExhausted&) {}
    EXPECT_EQ(t.Row(22), std::string(17, ' ') + "  Press any key to return to menu...");
    EXPECT_EQ(t.At(22, 20).Fg(), console::Colour::Black);
}

TEST(Routines, ReturnToMenuPromptGoesBelowOutputThatReachedRow22) {
    const std::string kPrompt = std::string(17, ' ') + "  Press any key to return to menu...";
    struct Case {
        int lastLine;  // the row of the last line written before the prompt
        int promptRow;
    };
    const Case cases[] = {{20, 22}, {21, 22}, {22, 23}, {23, 24}};
    for (const Case& c : cases) {
        TestConsole t;
        DrawTitleBox(t.con.screen);
        t.con.screen.At(c.lastLine, 1);
        t.con.screen.Line("the last line");
        EXPECT_THROW(ReturnToMenu(t.con), console::testing::KeysExhausted);
        EXPECT_EQ(t.Row(c.lastLine), "the last line") << c.lastLine;
        EXPECT_EQ(t.Row(c.promptRow), kPrompt) << c.lastLine;
        EXPECT_EQ(t.At(c.promptRow, 20).Fg(), console::Colour::Black) << c.lastLine;
        EXPECT_EQ(t.FullRow(1), "\xC9" + std::string(78, '\xCD') + "\xBB") << "nothing scrolled, " << c.lastLine;
    }
}

TEST(TitleBox, RestoredOverScrolledRowsLeavingTheRestAsItIs) {
    TestConsole whole;
    DrawTitleBox(whole.con.screen);
    TestConsole t;
    DrawTitleBox(t.con.screen);
    for (int row = 7; row <= 24; ++row) {
        t.con.screen.At(row, 80);
        t.con.screen.Put("x");
    }
    t.con.screen.At(24, 1);
    t.con.screen.Line("scrolled once");
    t.con.screen.Line("and twice");
    t.con.screen.At(9, 5);
    t.con.screen.Color(console::Colour::Black);
    const console::Screen before = t.con.screen;

    RestoreTitleBox(t.con.screen);
    for (int row = 1; row <= 24; ++row)
        for (int col = 1; col <= 80; ++col)
            EXPECT_EQ(t.At(row, col), row <= 6 ? whole.At(row, col) : before.CellAt(row, col)) << row << "," << col;
    EXPECT_EQ(t.Row(22), "scrolled once");
    EXPECT_EQ(t.FullRow(20)[79], 'x');
    EXPECT_EQ(t.con.screen.Row(), 9);
    EXPECT_EQ(t.con.screen.Col(), 5);
    EXPECT_EQ(t.con.screen.Fg(), console::Colour::Black);
    EXPECT_EQ(t.con.screen.Bg(), console::Colour::LightGrey);
}

TEST(Routines, InvalidChoiceBeepsShowsTheHintAndPauses) {
    TestConsole t;
    DrawTitleBox(t.con.screen);
    InvalidChoice(t.con);
    EXPECT_EQ(t.con.screen.Beeps(), 1);
    EXPECT_EQ(t.Row(24), std::string(21, ' ') + "Choose one of the available options.");
    EXPECT_EQ(t.At(24, 22).Fg(), console::Colour::Red);
    EXPECT_EQ(t.keys.pausesMs, std::vector<int>{2000});
}

TEST(Routines, WaitForMenuKeyReturnsBothCharactersOfASpecialKey) {
    TestConsole t;
    t.Keys(console::testing::kUpKey);
    t.con.screen.At(24, 1);
    EXPECT_EQ(WaitForMenuKey(t.con), console::Key::Scan(72));
    EXPECT_EQ(t.con.screen.Col(), 49);
}

}  // namespace
}  // namespace nimbrel::kit
