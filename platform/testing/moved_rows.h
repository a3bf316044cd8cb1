#pragma once
// Pairs of frames whose rows move between two paints, for the renderer's tests and for replaying its bytes through
// a terminal emulator: the whole screen scrolled up by 1, 3 and 17 rows (as output past row 24 does), a scroll with
// a changed row inside it, a block that moved within the work area, one that moved down, and a move that costs
// more than painting again.
#include <string>
#include <vector>

#include "console/screen.h"

namespace nimbrel::platform::testing {

struct MovedRows {
    const char* name;
    console::Screen before;
    console::Screen after;
    bool scrolls;  // the cheapest paint moves rows
};

// A screen of distinct rows of text: a title on rows 1 to 6, lines of observations on rows 7 to 24.
inline console::Screen PageOfText() {
    console::Screen screen;
    screen.Color(console::Colour::Blue, console::Colour::LightGrey);
    screen.Clear();
    for (int r = 1; r <= console::Screen::kLastScrollRow; ++r) {
        screen.At(r, 1);
        screen.Color(r <= 6 ? console::Colour::Brown : console::Colour::Blue);
        screen.Put(r <= 6 ? "Title row " + std::to_string(r) + " of the box"
                          : "Day " + std::to_string(r) + ": barometer 30." + std::to_string(r * 3) +
                                " inches and falling, wind from the south-west");
    }
    screen.Color(console::Colour::Blue);
    return screen;
}

// `screen` after `count` more lines written on row 24, each scrolling rows 1 to 24 up by one.
inline console::Screen Scrolled(console::Screen screen, int count) {
    screen.At(console::Screen::kLastScrollRow, 1);
    for (int i = 1; i <= count; ++i) {
        screen.LineEnd();
        screen.Put("Refused entry " + std::to_string(i) + ": Redo from start");
    }
    return screen;
}

// `screen` with rows top..bottom moved `by` rows (down when negative), the rows left behind blank.
inline console::Screen Shifted(const console::Screen& from, int top, int bottom, int by) {
    console::Screen screen = from;
    for (int r = top; r <= bottom; ++r) {
        screen.At(r, 1);
        screen.Put(std::string(console::Screen::kCols - 1, ' '));
    }
    for (int r = top; r <= bottom; ++r) {
        int source = r + by;
        if (source < top || source > bottom) continue;
        for (int c = 1; c < console::Screen::kCols; ++c) {
            const console::Cell& cell = from.CellAt(source, c);
            screen.At(r, c);
            screen.Color(cell.Fg(), cell.Bg());
            screen.Put(std::string(1, static_cast<char>(cell.ch)));
        }
    }
    screen.Color(console::Colour::Blue, console::Colour::LightGrey);
    screen.At(console::Screen::kLastScrollRow, 1);
    return screen;
}

inline std::vector<MovedRows> MovedRowsCases() {
    std::vector<MovedRows> cases;
    const console::Screen page = PageOfText();
    cases.push_back({"rows 1 to 24 up by 1", page, Scrolled(page, 1), true});
    cases.push_back({"rows 1 to 24 up by 3", page, Scrolled(page, 3), true});
    cases.push_back({"rows 1 to 24 up by 17", page, Scrolled(page, 17), true});
    console::Screen changedInside = Scrolled(page, 3);
    changedInside.At(12, 5);
    changedInside.Color(console::Colour::Red);
    changedInside.Put("a row changed inside the scrolled block");
    cases.push_back({"up by 3 with a changed row inside", page, changedInside, true});
    cases.push_back({"rows 9 to 20 up by 2, the rest in place", page, Shifted(page, 9, 20, 2), true});
    cases.push_back({"rows 8 to 24 down by 2", page, Shifted(page, 8, 24, -2), true});

    console::Screen lone;
    lone.Color(console::Colour::Blue, console::Colour::LightGrey);
    lone.Clear();
    lone.At(10, 1);
    lone.Put("x");
    cases.push_back({"a lone glyph moving up costs more to scroll", lone, Scrolled(lone, 1), false});
    return cases;
}

}  // namespace nimbrel::platform::testing
