#pragma once
// A surface of Braille dots over a block of text cells: each cell holds 2 x 4 dots (U+2800 to U+28FF), so that a
// line is drawn at twice the columns and four times the rows of the text.
#include <cstdint>
#include <span>
#include <vector>

#include "nimbrel-data/chart/text_grid.h"

namespace nimbrel::chart {

struct DotPoint {
    int x = 0;  // dot column, 0 at the left
    int y = 0;  // dot row, 0 at the top
};

class BrailleCanvas {
public:
    BrailleCanvas(int columns, int rows);
    int DotColumns() const { return columns_ * 2; }
    int DotRows() const { return rows_ * 4; }
    // A dot outside the canvas is not drawn. A cell takes the ink of the last dot set in it.
    void Dot(DotPoint at, Ink ink);
    // Straight lines from each point to the next (a single point draws one dot). A dotted line leaves out every
    // other dot along its way, so that it stays told apart from a solid one without colour.
    void Polyline(std::span<const DotPoint> points, Ink ink, bool dotted);
    // Writes the cells that hold a dot into `grid`, the canvas' top left cell at `column`, `row`.
    void CopyTo(TextGrid& grid, int column, int row) const;

private:
    int columns_;
    int rows_;
    std::vector<uint8_t> dots_;  // one byte of eight dots a cell, bit order of the Braille block
    std::vector<Ink> inks_;
};

}  // namespace nimbrel::chart
