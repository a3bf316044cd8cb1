#include "nimbrel-data/chart/text_grid.h"

#include "nimbrel-data/chart/display_text.h"

namespace nimbrel::chart {
namespace {

// Bright red, bright cyan, bright blue, grey, bright magenta and bright green: readable on dark and light
// backgrounds alike.
std::string_view Sgr(Ink ink) {
    switch (ink) {
        case Ink::High: return "\x1b[91m";
        case Ink::Low: return "\x1b[96m";
        case Ink::Precipitation: return "\x1b[94m";
        case Ink::Snow: return "\x1b[37m";
        case Ink::Barometer: return "\x1b[95m";
        case Ink::Better: return "\x1b[92m";
        case Ink::Worse: return "\x1b[91m";
        case Ink::Plain: break;
    }
    return "\x1b[0m";
}

}  // namespace

TextGrid::TextGrid(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<size_t>(columns) * static_cast<size_t>(rows)) {}

void TextGrid::Put(int column, int row, char32_t glyph, Ink ink) {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return;
    cells_[static_cast<size_t>(row) * columns_ + column] = {glyph, ink};
}

void TextGrid::PutText(int column, int row, std::u32string_view text, Ink ink) {
    for (char32_t c : text) Put(column++, row, c, ink);
}

char32_t TextGrid::At(int column, int row) const {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return U' ';
    return cells_[static_cast<size_t>(row) * columns_ + column].glyph;
}

std::string TextGrid::Render(bool colour) const {
    std::string out;
    std::u32string line;
    for (int row = 0; row < rows_; ++row) {
        const Cell* cells = &cells_[static_cast<size_t>(row) * columns_];
        int end = columns_;
        while (end > 0 && cells[end - 1].glyph == U' ') --end;
        Ink current = Ink::Plain;
        for (int column = 0; column < end; ++column) {
            // A blank shows no colour, so it keeps whatever ink is current.
            Ink ink = cells[column].glyph == U' ' ? current : cells[column].ink;
            if (colour && ink != current) {
                out += Utf8(line);
                line.clear();
                out += Sgr(ink);
                current = ink;
            }
            line += cells[column].glyph;
        }
        out += Utf8(line);
        line.clear();
        if (current != Ink::Plain) out += Sgr(Ink::Plain);
        out += '\n';
    }
    return out;
}

}  // namespace nimbrel::chart
