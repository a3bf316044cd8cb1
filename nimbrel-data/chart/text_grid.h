#pragma once
// The character cells of the text chart, each a code point with an ink, written out as UTF-8 lines, coloured with
// ANSI SGR (16 colours) on request and without a single escape byte otherwise.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nimbrel::chart {

// The series a cell belongs to; Plain for the title, the axes and their labels. Better and Worse mark a score
// above and below the one it is measured against.
enum class Ink : uint8_t { Plain, High, Low, Precipitation, Snow, Barometer, Better, Worse };

class TextGrid {
public:
    TextGrid(int columns, int rows);
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    // Cells outside the grid are not written.
    void Put(int column, int row, char32_t glyph, Ink ink = Ink::Plain);
    void PutText(int column, int row, std::u32string_view text, Ink ink = Ink::Plain);
    char32_t At(int column, int row) const;
    // Every row as one line ending in "\n", blanks at its end dropped; with `colour`, each run of a series' cells
    // in its colour and the colour reset before the line ends.
    std::string Render(bool colour) const;

private:
    struct Cell {
        char32_t glyph = U' ';
        Ink ink = Ink::Plain;
    };
    int columns_;
    int rows_;
    std::vector<Cell> cells_;
};

}  // namespace nimbrel::chart
