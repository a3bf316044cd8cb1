#include "console/screen.h"

#include "console/number_format.h"

namespace nimbrel::console {

Screen::Screen() { Clear(); }

void Screen::Clear() {
    for (auto& row : cells_) row.fill(Cell{' ', fg_, bg_});
    row_ = 1;
    col_ = 1;
    wrapped_ = false;
}

void Screen::Color(Foreground fg) { fg_ = fg.Attribute(); }
void Screen::Color(Foreground fg, Colour bg) {
    Color(fg);
    bg_ = static_cast<uint8_t>(bg) & 7;
}
void Screen::Color(Foreground fg, Colour bg, Colour border) {
    Color(fg, bg);
    border_ = static_cast<uint8_t>(border);
}

void Screen::At(int row, int col) {
    row_ = row < 1 ? 1 : (row > kRows ? kRows : row);
    col_ = col < 1 ? 1 : (col > kCols ? kCols : col);
    wrapped_ = false;
}

void Screen::Scroll() {
    for (int r = 0; r + 1 < kLastScrollRow; ++r) cells_[r] = cells_[r + 1];
    cells_[kLastScrollRow - 1].fill(Cell{' ', fg_, bg_});
}

void Screen::NextRow() {
    col_ = 1;
    if (row_ >= kLastScrollRow) {
        if (row_ == kLastScrollRow) Scroll();
        // Row 25 is outside the scrolling rows: the cursor goes back to row 24.
        row_ = kLastScrollRow;
    } else {
        ++row_;
    }
}

void Screen::PutChar(uint8_t ch) {
    cells_[row_ - 1][col_ - 1] = Cell{ch, fg_, bg_};
    wrapped_ = false;
    if (col_ == kCols) {
        NextRow();
        wrapped_ = true;
    } else {
        ++col_;
    }
}

void Screen::Put(std::string_view text) {
    for (char c : text) PutChar(static_cast<uint8_t>(c));
}

void Screen::Write(std::string_view text) {
    if (col_ != 1 && static_cast<int>(text.size()) > kCols + 1 - col_) LineEnd();
    Put(text);
}

void Screen::LineEnd() {
    if (wrapped_) {
        wrapped_ = false;
        return;
    }
    NextRow();
}

void Screen::Line(std::string_view text) {
    Write(text);
    LineEnd();
}

void Screen::Number(int value) { Write(PlainNumber(static_cast<long>(value))); }
void Screen::Number(float value) { Write(PlainNumber(value)); }
void Screen::Number(double value) { Write(PlainNumber(value)); }
void Screen::Template(std::string_view tpl, double value) { Put(TemplateNumber(tpl, value, 15)); }
void Screen::Template(std::string_view tpl, float value) { Put(TemplateNumber(tpl, value, 7)); }

void Screen::NextZone() {
    for (int zone = 15; zone <= 71; zone += 14) {
        if (zone > col_) {
            while (col_ < zone) PutChar(' ');
            return;
        }
    }
    LineEnd();
}

void Screen::Tab(int col) {
    if (col < 1 || col > kCols) return;
    if (col_ > col) LineEnd();
    while (col_ < col) PutChar(' ');
}

void Screen::EraseBack() {
    if (wrapped_ || col_ == 1) {
        if (row_ == 1) return;
        --row_;
        col_ = kCols;
    } else {
        --col_;
    }
    wrapped_ = false;
    cells_[row_ - 1][col_ - 1] = Cell{' ', fg_, bg_};
}

std::string Screen::RowText(int row) const {
    std::string text;
    for (const Cell& cell : cells_[row - 1]) text += static_cast<char>(cell.ch);
    return text;
}

void Screen::Restore(const Screen& kept) {
    const int beeps = beeps_;
    *this = kept;
    beeps_ = beeps;
}

}  // namespace nimbrel::console
