#include "shell/title_box.h"

#include <string>

#include "shell/colours.h"
#include "shell/maker.h"
#include "shell/version.h"

namespace nimbrel::shell {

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
    std::string maker =
        "               Weather at home, from " + std::string(kMakerName) + " of " + std::string(kMakerTown);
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

void DrawTitleBox(Screen& s) {
    s.Clear();
    s.Color(kText, kBackground, kBorder);
    s.Clear();
    DrawTitleRows(s);
}

void RestoreTitleBox(Screen& s) {
    static const Screen kWhole = [] {
        Screen box;
        box.Color(kText, kBackground);
        box.Clear();
        DrawTitleRows(box);
        return box;
    }();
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
