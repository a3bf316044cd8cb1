#pragma once
// The 80 x 25 colour text screen: a grid of CP437 cells with a cursor and the colours in force.
//
// All the writing rules live here: output wraps after column 80 (a line end given right after that wrap does not
// leave an empty row), a text or plain number that does not fit the rest of the row starts on the next one, rows
// 1 to 24 scroll up when the cursor would leave row 24 (row 25 is never touched by scrolling), print zones are 14
// columns wide. Positions are row, column counted from 1. Text is CP437 bytes; the model never fails.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/colour.h"

namespace nimbrel::console {

// One character cell as the VGA keeps it: a CP437 byte and its colours.
struct Cell {
    uint8_t ch = ' ';
    uint8_t fg = 7;  // the foreground's number 0-15, plus 16 when blinking
    uint8_t bg = 0;  // 0-7
    Foreground Fg() const { return Foreground::FromAttribute(fg); }
    Colour Bg() const { return static_cast<Colour>(bg); }
    bool operator==(const Cell&) const = default;
};

class Screen {
public:
    static constexpr int kRows = 25;
    static constexpr int kCols = 80;
    static constexpr int kLastScrollRow = 24;

    Screen();

    // Fills every cell with blanks in the current colours; cursor to row 1, column 1.
    void Clear();
    // Colours in force for what is written next; a background takes the first eight colours (a light one is its
    // dark half).
    void Color(Foreground fg);
    void Color(Foreground fg, Colour bg);
    void Color(Foreground fg, Colour bg, Colour border);
    void At(int row, int col);

    // Writes a text at the cursor, after the fit test: when it is longer than the columns left on the row and the
    // cursor is not in column 1, a line end comes first.
    void Write(std::string_view text);
    // Write(text), then a line end.
    void Line(std::string_view text = {});
    void LineEnd();
    // Writes characters one by one at the cursor with no fit test (prompts, echo, templates).
    void Put(std::string_view text);
    // Plain number format, with the fit test: " 5 ", "-12 ", " .5 ".
    void Number(int value);
    void Number(float value);
    void Number(double value);
    // Template number format ("##.##" and the like), no fit test.
    void Template(std::string_view tpl, double value);
    void Template(std::string_view tpl, float value);
    // Blanks up to the start of the next 14-column print zone, or a line end after the last zone.
    void NextZone();
    // Blanks up to column n; on the next row when the cursor is already past it.
    void Tab(int col);
    // Moves back over the last echoed character and blanks it (line-entry Backspace).
    void EraseBack();
    void Beep() { ++beeps_; }

    int Row() const { return row_; }
    int Col() const { return col_; }
    Foreground Fg() const { return Foreground::FromAttribute(fg_); }
    Colour Bg() const { return static_cast<Colour>(bg_); }
    Colour Border() const { return static_cast<Colour>(border_); }
    int Beeps() const { return beeps_; }
    const Cell& CellAt(int row, int col) const { return cells_[row - 1][col - 1]; }
    // The 80 characters of a row, for tests and diagnostics.
    std::string RowText(int row) const;

    // Brings back the cells, cursor and colours of a screen kept earlier; the beeps given since stay given.
    void Restore(const Screen& kept);
    bool operator==(const Screen&) const = default;

private:
    void PutChar(uint8_t ch);
    void NextRow();
    void Scroll();

    std::array<std::array<Cell, kCols>, kRows> cells_{};
    int row_ = 1;
    int col_ = 1;
    bool wrapped_ = false;  // the last character filled column 80 and the cursor moved on by itself
    uint8_t fg_ = 7;
    uint8_t bg_ = 0;
    uint8_t border_ = 0;
    int beeps_ = 0;
};

}  // namespace nimbrel::console
