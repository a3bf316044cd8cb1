#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace nimbrel::console {
namespace {

std::string Trimmed(const Screen& s, int row) {
    std::string text = s.RowText(row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

TEST(Screen, WrapAfterColumn80LeavesNoEmptyRowForALineEnd) {
    Screen s;
    s.At(3, 1);
    s.Line(std::string(80, 'x'));
    EXPECT_EQ(s.Row(), 4);
    EXPECT_EQ(s.Col(), 1);
    s.Line("next");
    EXPECT_EQ(Trimmed(s, 4), "next");
}

TEST(Screen, ItemThatDoesNotFitStartsOnTheNextRow) {
    Screen s;
    s.At(5, 70);
    s.Write("twelve chars");
    EXPECT_EQ(Trimmed(s, 5), "");
    EXPECT_EQ(Trimmed(s, 6), "twelve chars");
    // An item longer than a row, started in column 1, wraps character by character.
    s.At(8, 1);
    s.Write(std::string(85, 'y'));
    EXPECT_EQ(Trimmed(s, 9), "yyyyy");
    // A template has no fit test.
    s.At(12, 78);
    s.Template("##.##", 1.0);
    EXPECT_EQ(s.RowText(12).substr(77), " 1.");
    EXPECT_EQ(Trimmed(s, 13), "00");
}

TEST(Screen, PlainNumberAfterTextKeepsItsSignPosition) {
    Screen s;
    s.Write("is");
    s.Number(-5);
    s.Write("|is");
    s.Number(45);
    EXPECT_EQ(Trimmed(s, 1), "is-5 |is 45");
}

TEST(Screen, ScrollingMovesRows1To24AndLeavesRow25) {
    Screen s;
    s.At(1, 1);
    s.Write("top");
    s.At(25, 1);
    s.Put("bottom");
    s.At(24, 1);
    s.Line("last");
    EXPECT_EQ(Trimmed(s, 23), "last");
    EXPECT_EQ(Trimmed(s, 24), "");
    EXPECT_EQ(Trimmed(s, 25), "bottom");
    EXPECT_EQ(s.Row(), 24);
    // Column 80 of row 24 scrolls at once.
    s.At(24, 80);
    s.Put("z");
    EXPECT_EQ(s.RowText(23)[79], 'z');
}

TEST(Screen, PrintZonesAndTab) {
    Screen s;
    s.Write("ab");
    s.NextZone();
    EXPECT_EQ(s.Col(), 15);
    s.At(1, 72);
    s.NextZone();
    EXPECT_EQ(s.Row(), 2);
    EXPECT_EQ(s.Col(), 1);
    s.At(3, 10);
    s.Tab(20);
    EXPECT_EQ(s.Col(), 20);
    s.Tab(5);
    EXPECT_EQ(s.Row(), 4);
    EXPECT_EQ(s.Col(), 5);
    // A row filled to column 80 leaves the cursor at column 1 of the next row; a tab goes on from there.
    s.At(5, 1);
    s.Put(std::string(80, 'x'));
    s.Tab(5);
    s.Put("y");
    EXPECT_EQ(s.RowText(6).substr(0, 5), "    y");
}

TEST(Screen, ColoursAreTakenAtWritingAndClearUsesTheBackground) {
    Screen s;
    s.Color(Colour::Blue, Colour::LightGrey, Colour::DarkGrey);
    s.Clear();
    EXPECT_EQ(s.CellAt(10, 10).Bg(), Colour::LightGrey);
    s.Color(Blinking(Colour::Red));
    s.Put("!");
    EXPECT_EQ(s.CellAt(1, 1).Fg(), Blinking(Colour::Red));
    EXPECT_EQ(s.CellAt(1, 1).Bg(), Colour::LightGrey);
    EXPECT_EQ(s.Border(), Colour::DarkGrey);
}

TEST(Screen, EraseBackCrossesARowBreak) {
    Screen s;
    s.At(2, 80);
    s.Put("a");
    s.EraseBack();
    EXPECT_EQ(s.Row(), 2);
    EXPECT_EQ(s.Col(), 80);
    EXPECT_EQ(s.CellAt(2, 80).ch, ' ');
}

}  // namespace
}  // namespace nimbrel::console
