#include "shell/console/routines.h"

#include <string>
#include <string_view>

namespace nimbrel::shell {

void ClearWorkArea(Console& con) {
    Screen& s = con.screen;
    const std::string blanks(79, ' ');
    s.At(7, 1);
    for (int row = 7; row <= 23; ++row) s.Line(blanks);
    s.Write(blanks);
    s.At(7, 1);
    s.Color(kText);
}

Key WaitForMenuKey(Console& con) {
    con.screen.Write(std::string(48, ' '));
    return con.keyboard.WaitKey();
}

void ContinuePrompt(Console& con) {
    con.screen.Color(kPrompt);
    con.screen.Line();
    con.screen.Line("                        Press any key to continue...");
    con.keyboard.WaitKey();
    con.screen.Color(kText);
}

MenuEntry ReturnToMenu(Console& con) {
    constexpr std::string_view kReturnPrompt = "  Press any key to return to menu...";
    Screen& s = con.screen;
    if (s.Row() > 22) {
        // Output that ran past row 22 keeps its last line: the prompt goes on the free row below it, with no line
        // end that would scroll row 24.
        s.Color(kPrompt);
        s.At(s.Row(), 18);
        s.Write(kReturnPrompt);
    } else {
        s.LineEnd();
        s.Color(kPrompt);
        s.At(22, 18);
        s.Line(kReturnPrompt);
    }
    con.keyboard.WaitKey();
    con.screen.Color(kText);
    ClearWorkArea(con);
    return MenuEntry::MenuLines;
}

void InvalidChoice(Console& con) {
    con.screen.Beep();
    con.screen.Color(kRefusal);
    con.screen.At(24, 22);
    con.screen.Write("Choose one of the available options.");
    con.keyboard.Pause(2);
}

namespace {

// Rows 1 to 6 of the TitleBox, written from the cursor at row 1, column 1 in colour 1; the cursor ends at row 7.
void DrawTitleRows(Screen& s) {
    const std::string rule(78, '\xCD');
    // Row 1.
    s.Write("\xC9" + rule + "\xBB");
    // Row 2.
    s.Write("\xBA");
    s.Tab(80);
    s.Write("\xBA");
    // Row 3: the title.
    s.Write("\xBA");
    s.Color(kTitle);
    s.Tab(16);
    s.Write(std::string("Nimbrel - version ") + kVersionText);
    s.Color(kText);
    s.Tab(80);
    s.Write("\xBA");
    // Row 4: the maker's line, columns 2 to 72.
    s.Write("\xBA");
    s.Color(kTitle);
    std::string maker = "               Weather at home, from Nimbrel Weatherworks of Millbrook";
    maker.resize(71, ' ');
    s.Write(maker);
    s.Color(kText);
    s.Tab(80);
    s.Write("\xBA");
    s.LineEnd();
    // Row 5.
    s.Write("\xBA");
    s.Tab(80);
    s.Write("\xBA");
    // Row 6.
    s.Write("\xC8" + rule + "\xBC");
}

}  // namespace

void DrawTitleBox(Console& con) {
    Screen& s = con.screen;
    s.Clear();
    s.Color(kText, kBackground, kBorder);
    s.Clear();
    DrawTitleRows(s);
}

void RestoreTitleBox(Console& con) {
    static const Screen kWhole = [] {
        Screen box;
        box.Color(kText, kBackground);
        box.Clear();
        DrawTitleRows(box);
        return box;
    }();
    Screen& s = con.screen;
    bool whole = true;
    for (int row = 1; row <= 6 && whole; ++row)
        for (int col = 1; col <= Screen::kCols && whole; ++col) whole = s.CellAt(row, col) == kWhole.CellAt(row, col);
    if (whole) return;
    const int row = s.Row();
    const int col = s.Col();
    const Foreground fg = s.Fg();
    const Colour bg = s.Bg();
    s.Color(kText, kBackground);
    s.At(1, 1);
    DrawTitleRows(s);
    s.Color(fg, bg);
    s.At(row, col);
}

}  // namespace nimbrel::shell
