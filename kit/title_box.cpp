#include "kit/title_box.h"

#include <string>

#include "kit/colours.h"
#include "kit/maker.h"
#include "values/version.h"

namespace nimbrel::kit {

namespace {

// Rows 1 to 6 of the TitleBox, written from the cursor at row 1, column 1 in colour 1; the cursor ends at row 7.
void DrawTitleRows(console::Screen& s) {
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
    s.Write(std::string("Nimbrel - version ") + values::kVersionText);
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

void DrawTitleBox(console::Screen& s) {
    s.Clear();
    s.Color(kText, kBackground, kBorder);
    s.Clear();
    DrawTitleRows(s);
}

void RestoreTitleBox(console::Screen& s) {
    static const console::Screen kWhole = [] {
        console::Screen box;
        box.Color(kText, kBackground);
        box.Clear();
        DrawTitleRows(box);
        return box;
    }();
    bool whole = true;
    for (int row = 1; row <= 6 && whole; ++row)
        for (int col = 1; col <= console::Screen::kCols && whole; ++col)
            whole = s.CellAt(row, col) == kWhole.CellAt(row, col);
    if (whole) return;
    const int row = s.Row();
    const int col = s.Col();
    const console::Foreground fg = s.Fg();
    const console::Colour bg = s.Bg();
    s.Color(kText, kBackground);
    s.At(1, 1);
    DrawTitleRows(s);
    s.Color(fg, bg);
    s.At(row, col);
}

}  // namespace nimbrel::kit
