#include "nimbrel-data/chart/braille_canvas.h"

#include <cstdlib>

namespace nimbrel::chart {
namespace {

// The bit of each dot, by dot row (0 to 3) and dot column (0, 1) within the cell.
constexpr uint8_t kDotBits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

}  // namespace

BrailleCanvas::BrailleCanvas(int columns, int rows)
    : columns_(columns),
      rows_(rows),
      dots_(static_cast<size_t>(columns) * static_cast<size_t>(rows)),
      inks_(dots_.size(), Ink::Plain) {}

void BrailleCanvas::Dot(DotPoint at, Ink ink) {
    if (at.x < 0 || at.x >= DotColumns() || at.y < 0 || at.y >= DotRows()) return;
    size_t cell = static_cast<size_t>(at.y / 4) * columns_ + at.x / 2;
    dots_[cell] |= kDotBits[at.y % 4][at.x % 2];
    inks_[cell] = ink;
}

void BrailleCanvas::Polyline(std::span<const DotPoint> points, Ink ink, bool dotted) {
    if (points.empty()) return;
    int count = 0;
    auto plot = [&](DotPoint p) {
        if (!dotted || count++ % 2 == 0) Dot(p, ink);
    };
    plot(points[0]);
    for (size_t i = 1; i < points.size(); ++i) {
        // Bresenham from the point before, which is already drawn, to this one.
        DotPoint p = points[i - 1];
        DotPoint end = points[i];
        int dx = std::abs(end.x - p.x), sx = p.x < end.x ? 1 : -1;
        int dy = -std::abs(end.y - p.y), sy = p.y < end.y ? 1 : -1;
        int error = dx + dy;
        while (p.x != end.x || p.y != end.y) {
            int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                p.x += sx;
            }
            if (twice <= dx) {
                error += dx;
                p.y += sy;
            }
            plot(p);
        }
    }
}

void BrailleCanvas::CopyTo(TextGrid& grid, int column, int row) const {
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c) {
            size_t cell = static_cast<size_t>(r) * columns_ + c;
            if (dots_[cell] != 0) grid.Put(column + c, row + r, U'\u2800' + dots_[cell], inks_[cell]);
        }
}

}  // namespace nimbrel::chart
