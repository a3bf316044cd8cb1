#include "shell/console/platform/renderer.h"

#include <algorithm>

#include "shell/console/platform/cp437.h"

namespace nimbrel::shell::platform {

namespace {

constexpr int kAnsiIndex[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr uint32_t kVga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                               0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
constexpr int kBlink = 16;

const std::string kHideCursor = "\x1b[?25l";
const std::string kShowCursor = "\x1b[?25h";

std::string Csi(int n, char final) { return "\x1b[" + (n == 1 ? std::string() : std::to_string(n)) + final; }

// The vertical part of a move: line feeds are shorter for a row or two (the terminal never scrolls here: the
// target row is on the screen).
std::string Vertical(int from, int to) {
    if (to == from) return {};
    if (to < from) return Csi(from - to, 'A');
    return to - from <= 2 ? std::string(to - from, '\n') : Csi(to - from, 'B');
}

std::string Horizontal(int from, int to) {
    if (to == from) return {};
    return to > from ? Csi(to - from, 'C') : Csi(from - to, 'D');
}

}  // namespace

void Renderer::Invalidate() { valid_ = false; }

std::string Renderer::Colour(int colour, bool background) const {
    if (palette_ == Palette::TrueColor) {
        uint32_t rgb = kVga[background ? colour & 7 : colour & 15];
        return std::string(background ? "48;2;" : "38;2;") + std::to_string(rgb >> 16) + ';' +
               std::to_string((rgb >> 8) & 0xFF) + ';' + std::to_string(rgb & 0xFF);
    }
    int index = kAnsiIndex[colour & 7];
    if (background) return std::to_string(40 + index);
    return std::to_string(((colour & 15) < 8 ? 30 : 90) + index);
}

void Renderer::SetPen(std::string& out, Pen pen) {
    if (pen_ == pen) return;
    std::string params;
    auto add = [&params](const std::string& p) { params += (params.empty() ? "" : ";") + p; };
    bool blink = pen.fg & kBlink;
    if (!pen_) {
        add("0");
        add(Colour(pen.fg, false));
        add(Colour(pen.bg, true));
        if (blink) add("5");
    } else {
        if ((pen_->fg & 15) != (pen.fg & 15)) add(Colour(pen.fg, false));
        if (pen_->bg != pen.bg) add(Colour(pen.bg, true));
        if (bool(pen_->fg & kBlink) != blink) add(blink ? "5" : "25");
    }
    out += "\x1b[" + params + 'm';
    pen_ = pen;
}

void Renderer::MoveTo(std::string& out, int row, int col) {
    if (row == row_ && col == col_) return;
    std::string best = "\x1b[" + (row == 1 && col == 1 ? std::string()
                                                       : std::to_string(row) + (col == 1 ? "" : ";" + std::to_string(col))) +
                       'H';
    if (row_ > 0 && col_ > 0) {
        std::string relative = Vertical(row_, row) + Horizontal(col_, col);
        if (relative.size() < best.size()) best = relative;
    }
    if (row_ > 0 && col == 1) {
        std::string home = '\r' + Vertical(row_, row);
        if (home.size() < best.size()) best = home;
    }
    out += best;
    row_ = row;
    col_ = col;
}

std::string Renderer::Paint(const Screen& screen, int rows) {
    rows = std::clamp(rows, 0, Screen::kRows);
    std::string cells;
    if (!valid_ || rows != paintedRows_) {
        pen_.reset();
        cells = "\x1b[0m\x1b[2J";
        row_ = col_ = 0;
    }
    bool all = !valid_ || rows != paintedRows_;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= Screen::kCols; ++c) {
            const Cell& cell = screen.CellAt(r, c);
            Cell& old = frame_[(r - 1) * Screen::kCols + (c - 1)];
            if (!all && cell == old) continue;
            // A short run of unchanged cells in the colours in force is cheaper to write again than to skip.
            if (row_ == r && col_ < c && col_ > 0 && pen_) {
                std::string fill;
                for (int k = col_; k < c; ++k) {
                    const Cell& between = screen.CellAt(r, k);
                    if (Pen{between.fg, between.bg} != *pen_) {
                        fill.clear();
                        break;
                    }
                    fill += Glyph(between.ch);
                }
                std::string move;
                int savedRow = row_, savedCol = col_;
                MoveTo(move, r, c);
                row_ = savedRow;
                col_ = savedCol;
                if (!fill.empty() && fill.size() < move.size()) {
                    cells += fill;
                    col_ = c;
                }
            }
            MoveTo(cells, r, c);
            SetPen(cells, Pen{cell.fg, cell.bg});
            cells += Glyph(cell.ch);
            old = cell;
            // After column 80 terminals disagree on where the cursor is (autowrap is off): the next move is absolute.
            col_ = c < Screen::kCols ? c + 1 : 0;
        }
    }
    valid_ = true;
    paintedRows_ = rows;

    std::string out;
    if (!cells.empty()) out = kHideCursor + cells;
    if (screen.Beeps() != beeps_) {
        if (screen.Beeps() > beeps_) out += '\a';
        beeps_ = screen.Beeps();
    }
    if (rows > 0) MoveTo(out, std::clamp(screen.Row(), 1, rows), std::clamp(screen.Col(), 1, Screen::kCols));
    if (!cells.empty()) out += kShowCursor;
    return out;
}

}  // namespace nimbrel::shell::platform
