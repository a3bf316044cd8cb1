#include "shell/console/platform/renderer.h"

#include <algorithm>

#include "shell/console/cp437.h"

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

// Cells that look the same: a blank shows only its background.
bool Blank(const Cell& cell) { return cell.ch == ' ' || cell.ch == 0 || cell.ch == 255; }
bool LooksSame(const Cell& a, const Cell& b) {
    if (Blank(a) && Blank(b)) return a.bg == b.bg;
    return a == b;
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
    if (!valid_ || rows != paintedRows_) EraseAll(cells, screen, rows);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= Screen::kCols; ++c) {
            const Cell& cell = screen.CellAt(r, c);
            Cell& old = frame_[(r - 1) * Screen::kCols + (c - 1)];
            if (LooksSame(cell, old)) continue;
            if (erase_ == Erase::WithBackground && Blank(cell) && RestIsBlank(screen, r, c)) {
                // The rest of the row is blanks of one background: erased in one go.
                MoveTo(cells, r, c);
                SetPen(cells, Pen{pen_ ? pen_->fg : cell.fg, cell.bg});
                cells += "\x1b[K";
                for (int k = c; k <= Screen::kCols; ++k) frame_[(r - 1) * Screen::kCols + (k - 1)] = screen.CellAt(r, k);
                break;
            }
            FillOrMove(cells, screen, r, c);
            // A blank keeps the foreground in force: only its background shows.
            SetPen(cells, Pen{Blank(cell) && pen_ ? pen_->fg : cell.fg, cell.bg});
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

bool Renderer::RestIsBlank(const Screen& screen, int row, int col) const {
    const uint8_t bg = screen.CellAt(row, col).bg;
    for (int k = col; k <= Screen::kCols; ++k) {
        const Cell& cell = screen.CellAt(row, k);
        if (!Blank(cell) || cell.bg != bg) return false;
    }
    return true;
}

void Renderer::FillOrMove(std::string& out, const Screen& screen, int row, int col) {
    // A short run of unchanged cells that the pen in force draws alike is cheaper to write again than to skip.
    if (row_ == row && col_ > 0 && col_ < col && pen_) {
        std::string fill;
        for (int k = col_; k < col; ++k) {
            const Cell& between = screen.CellAt(row, k);
            bool alike = Blank(between) ? between.bg == pen_->bg : Pen{between.fg, between.bg} == *pen_;
            if (!alike) {
                fill.clear();
                break;
            }
            fill += Glyph(between.ch);
        }
        std::string move;
        int savedRow = row_, savedCol = col_;
        MoveTo(move, row, col);
        row_ = savedRow;
        col_ = savedCol;
        if (!fill.empty() && fill.size() < move.size()) {
            out += fill;
            col_ = col;
        }
    }
    MoveTo(out, row, col);
}

void Renderer::EraseAll(std::string& out, const Screen& screen, int rows) {
    pen_.reset();
    row_ = col_ = 0;
    Cell erased{' ', 7, 0};  // what the terminal shows after erasing with the colours reset
    if (erase_ != Erase::WithBackground) out += "\x1b[0m";
    if (erase_ == Erase::WithBackground) {
        // Erased in the background most of the frame's blanks have, so that those need no writing.
        int count[8] = {};
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= Screen::kCols; ++c)
                if (Blank(screen.CellAt(r, c))) ++count[screen.CellAt(r, c).bg];
        uint8_t bg = static_cast<uint8_t>(std::max_element(count, count + 8) - count);
        erased = Cell{' ', static_cast<uint8_t>(screen.Fg() & 31), bg};
        SetPen(out, Pen{erased.fg, erased.bg});
    }
    out += "\x1b[2J";
    frame_.fill(erased);
    // Without a background erase the blanks must still be drawn: mark them as unknown.
    if (erase_ != Erase::WithBackground) frame_.fill(Cell{1, 0xFF, 0xFF});
}

}  // namespace nimbrel::shell::platform
