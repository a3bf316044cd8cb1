#include "platform/renderer.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

#include "console/cp437.h"

namespace nimbrel::platform {

namespace {

constexpr int kAnsiIndex[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr uint32_t kVga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                               0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
constexpr int kBlink = 16;

// Without colour, the attributes that stand for each of the sixteen foregrounds.
constexpr uint8_t kBold = 1, kDim = 2, kUnderline = 4, kReverse = 8;
constexpr uint8_t kAttributesOf[16] = {
    0,    0,     0,     0,     kReverse,         kUnderline,         kUnderline,         0,
    kDim, kBold, kBold, kBold, kBold | kReverse, kBold | kUnderline, kBold | kUnderline, kBold,
};
// Attributes that a blank shows.
constexpr uint8_t kSeenOnBlank = kUnderline | kReverse;

const std::string kHideCursor = "\x1b[?25l";
const std::string kShowCursor = "\x1b[?25h";

int Digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

void AppendNumber(std::string& out, int n) {
    char digits[12];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

// CSI n final, n left out where it is 1 (the default of every sequence used here).
int CsiLength(int n) { return 3 + (n == 1 ? 0 : Digits(n)); }
void AppendCsi(std::string& out, int n, char final) {
    out += "\x1b[";
    if (n != 1) AppendNumber(out, n);
    out += final;
}

// The vertical part of a move: line feeds are shorter for a row or two (the terminal never scrolls here: the
// target row is on the screen).
int VerticalLength(int from, int to) {
    if (to == from) return 0;
    if (to < from) return CsiLength(from - to);
    return to - from <= 2 ? to - from : CsiLength(to - from);
}
void AppendVertical(std::string& out, int from, int to) {
    if (to < from) AppendCsi(out, from - to, 'A');
    else if (to - from <= 2) out.append(static_cast<size_t>(to - from), '\n');
    else AppendCsi(out, to - from, 'B');
}

int HorizontalLength(int from, int to) { return to == from ? 0 : CsiLength(std::abs(to - from)); }
void AppendHorizontal(std::string& out, int from, int to) {
    if (to != from) AppendCsi(out, std::abs(to - from), to > from ? 'C' : 'D');
}

int AbsoluteLength(int row, int col) {
    return row == 1 && col == 1 ? 3 : 3 + Digits(row) + (col == 1 ? 0 : 1 + Digits(col));
}
void AppendAbsolute(std::string& out, int row, int col) {
    out += "\x1b[";
    if (row != 1 || col != 1) {
        AppendNumber(out, row);
        if (col != 1) {
            out += ';';
            AppendNumber(out, col);
        }
    }
    out += 'H';
}

// Cells that look the same: a blank shows only its background.
bool Blank(const console::Cell& cell) { return cell.ch == ' ' || cell.ch == 0 || cell.ch == 255; }
bool LooksSame(const console::Cell& a, const console::Cell& b) {
    if (Blank(a) && Blank(b)) return a.bg == b.bg;
    return a == b;
}

// A cell the terminal shows but the renderer does not know: never the same as a cell of the model.
constexpr console::Cell kUnknown{1, 0xFF, 0xFF};

// Adds a cell to a row's signature, a blank by its background only.
uint64_t Mix(uint64_t signature, const console::Cell& cell) {
    uint64_t value =
        Blank(cell) ? 0x100u | cell.bg : cell.ch | (uint64_t{cell.fg} << 8) | (uint64_t{cell.bg} << 16) | (1u << 24);
    return (signature ^ value) * 1099511628211u;
}

}  // namespace

void Renderer::Invalidate() { valid_ = false; }

console::Cell Renderer::At(const console::Screen& screen, int row, int col) const {
    console::Cell cell = screen.CellAt(row, col);
    if (palette_ != Palette::Attributes) return cell;
    cell.fg = Blank(cell) ? 0 : static_cast<uint8_t>(kAttributesOf[cell.fg & 15] | (cell.fg & kBlink));
    cell.bg = 0;
    return cell;
}

uint8_t Renderer::FillBg(const console::Screen& screen) const {
    return palette_ == Palette::Attributes ? 0 : static_cast<uint8_t>(screen.Bg());
}

uint8_t Renderer::BlankFg(const console::Cell& cell) const {
    if (!view_.pen) return palette_ == Palette::Attributes ? 0 : cell.fg;
    if (palette_ == Palette::Attributes && (view_.pen->fg & kSeenOnBlank)) return 0;
    return view_.pen->fg;
}

void Renderer::AppendColour(std::string& params, int colour, bool background) const {
    if (palette_ == Palette::TrueColor) {
        uint32_t rgb = kVga[background ? colour & 7 : colour & 15];
        params += background ? "48;2;" : "38;2;";
        AppendNumber(params, static_cast<int>(rgb >> 16));
        params += ';';
        AppendNumber(params, static_cast<int>((rgb >> 8) & 0xFF));
        params += ';';
        AppendNumber(params, static_cast<int>(rgb & 0xFF));
        return;
    }
    int index = kAnsiIndex[colour & 7];
    AppendNumber(params, background ? 40 + index : ((colour & 15) < 8 ? 30 : 90) + index);
}

void Renderer::SetPen(std::string& out, Pen pen) {
    if (view_.pen == pen) return;
    out += "\x1b[";
    const size_t start = out.size();
    auto separate = [&out, start] {
        if (out.size() > start) out += ';';
    };
    auto add = [&out, &separate](const char* p) {
        separate();
        out += p;
    };
    auto colour = [this, &out, &separate](int c, bool background) {
        separate();
        AppendColour(out, c, background);
    };
    bool blink = pen.fg & kBlink;
    if (palette_ == Palette::Attributes) {
        // Every change resets and sets the attributes anew: a few bytes more, never a colour.
        add("0");
        const std::pair<uint8_t, const char*> codes[] = {
            {kBold, "1"}, {kDim, "2"}, {kUnderline, "4"}, {kBlink, "5"}, {kReverse, "7"}};
        for (const auto& [bit, code] : codes)
            if (pen.fg & bit) add(code);
    } else if (!view_.pen) {
        add("0");
        colour(pen.fg, false);
        colour(pen.bg, true);
        if (blink) add("5");
    } else {
        if ((view_.pen->fg & 15) != (pen.fg & 15)) colour(pen.fg, false);
        if (view_.pen->bg != pen.bg) colour(pen.bg, true);
        if (bool(view_.pen->fg & kBlink) != blink) add(blink ? "5" : "25");
    }
    out += 'm';
    view_.pen = pen;
}

std::pair<Renderer::Way, int> Renderer::BestMove(Place from, Place to) const {
    std::pair<Way, int> best{Way::Absolute, AbsoluteLength(to.row, to.col)};
    auto consider = [&best](Way way, int length) {
        if (length < best.second) best = {way, length};
    };
    if (from.row > 0 && from.col > 0)
        consider(Way::Relative, VerticalLength(from.row, to.row) + HorizontalLength(from.col, to.col));
    if (from.row > 0 && to.col == 1) consider(Way::Home, 1 + VerticalLength(from.row, to.row));
    if (shortcuts_.columnAddress && from.row > 0 && to.col != from.col)
        consider(Way::Column, VerticalLength(from.row, to.row) + CsiLength(to.col));
    if (shortcuts_.rowAddress && from.col > 0 && to.row != from.row)
        consider(Way::Row, CsiLength(to.row) + HorizontalLength(from.col, to.col));
    return best;
}

void Renderer::MoveTo(std::string& out, int row, int col) {
    if (row == view_.row && col == view_.col) return;
    switch (BestMove({view_.row, view_.col}, {row, col}).first) {
        case Way::Absolute: AppendAbsolute(out, row, col); break;
        case Way::Relative:
            AppendVertical(out, view_.row, row);
            AppendHorizontal(out, view_.col, col);
            break;
        case Way::Home:
            out += '\r';
            AppendVertical(out, view_.row, row);
            break;
        case Way::Column:
            AppendVertical(out, view_.row, row);
            AppendCsi(out, col, 'G');
            break;
        case Way::Row:
            AppendCsi(out, row, 'd');
            AppendHorizontal(out, view_.col, col);
            break;
    }
    view_.row = row;
    view_.col = col;
}

std::string Renderer::Paint(const console::Screen& screen, int rows) {
    rows = std::clamp(rows, 0, console::Screen::kRows);
    std::string cells;
    if (!valid_ || rows != paintedRows_) {
        EraseAll(cells, screen, rows);
        Cells(cells, screen, rows);
    } else {
        // Painted as it stands, or after moving rows, whichever writes fewer bytes.
        const View before = view_;
        const int changed = Cells(cells, screen, rows);
        View best = view_;
        for (const Move& move : changed < 2 ? std::vector<Move>() : Moves(screen, rows, before.frame)) {
            view_ = before;
            std::string moved;
            MoveRows(moved, move, FillBg(screen));
            Cells(moved, screen, rows);
            if (moved.size() < cells.size()) {
                cells = std::move(moved);
                best = view_;
            }
        }
        view_ = best;
    }
    valid_ = true;
    paintedRows_ = rows;

    std::string out;
    if (!cells.empty()) out = kHideCursor + cells;
    if (screen.Beeps() != beeps_) {
        if (screen.Beeps() > beeps_) out += '\a';
        beeps_ = screen.Beeps();
    }
    if (rows > 0) MoveTo(out, std::clamp(screen.Row(), 1, rows), std::clamp(screen.Col(), 1, console::Screen::kCols));
    if (!cells.empty()) out += kShowCursor;
    return out;
}

int Renderer::Cells(std::string& out, const console::Screen& screen, int rows) {
    static_assert(std::has_unique_object_representations_v<console::Cell>, "cells compare as bytes");
    int changed = 0;
    for (int r = 1; r <= rows; ++r) {
        // With colour, a row the terminal shows as the model holds it, byte for byte, needs nothing: the cell by
        // cell look below is for the rows that changed.
        if (palette_ != Palette::Attributes &&
            std::memcmp(&screen.CellAt(r, 1), &Shown(r, 1), sizeof(console::Cell) * console::Screen::kCols) == 0)
            continue;
        bool rowChanged = false;
        for (int c = 1; c <= console::Screen::kCols; ++c) {
            const console::Cell cell = At(screen, r, c);
            console::Cell& old = Shown(r, c);
            if (LooksSame(cell, old)) {
                old = cell;  // the same to the byte from now on, for the look at whole rows
                continue;
            }
            if (!rowChanged) ++changed;
            rowChanged = true;
            if (erase_ == Erase::WithBackground && Blank(cell)) {
                if (RestIsBlank(screen, r, c)) {
                    // The rest of the row is blanks of one background: erased in one go.
                    MoveTo(out, r, c);
                    SetPen(out, Pen{BlankFg(cell), cell.bg});
                    out += "\x1b[K";
                    for (int k = c; k <= console::Screen::kCols; ++k) Shown(r, k) = At(screen, r, k);
                    break;
                }
                if (shortcuts_.eraseCharacters) {
                    FillOrMove(out, screen, r, c);
                    SetPen(out, Pen{BlankFg(cell), cell.bg});
                    if (const std::optional<int> last = EraseBlanks(out, screen, r, c)) {
                        c = *last;
                        continue;
                    }
                }
            }
            FillOrMove(out, screen, r, c);
            // A blank keeps the foreground in force: only its background shows.
            SetPen(out, Pen{Blank(cell) ? BlankFg(cell) : cell.fg, cell.bg});
            out += console::Glyph(cell.ch);
            old = cell;
            // After column 80 terminals disagree on where the cursor is (autowrap is off): the next move is absolute.
            view_.col = c < console::Screen::kCols ? c + 1 : 0;
        }
    }
    return changed;
}

std::vector<Renderer::Move> Renderer::Moves(const console::Screen& screen, int rows, const Frame& shown) const {
    if (scroll_ == Scroll::None) return {};
    // Rows are compared by signature; a wrong guess only costs bytes, as the cells are compared afterwards.
    std::array<uint64_t, console::Screen::kRows + 1> now{}, was{};
    std::array<int, console::Screen::kRows + 1> cost{}, scrolledIn{};
    for (int r = 1; r <= rows; ++r) {
        int glyphs = 0;
        bool blankInFill = true;
        for (int c = 1; c <= console::Screen::kCols; ++c) {
            const console::Cell& cell = At(screen, r, c);
            now[r] = Mix(now[r], cell);
            was[r] = Mix(was[r], shown[(r - 1) * console::Screen::kCols + (c - 1)]);
            if (!Blank(cell)) ++glyphs;
            if (!Blank(cell) || cell.bg != FillBg(screen)) blankInFill = false;
        }
        // About what painting the row over another costs: its glyphs, or every cell where blanks are written.
        cost[r] = (erase_ == Erase::WithBackground ? glyphs : console::Screen::kCols) + 6;
        scrolledIn[r] = erase_ == Erase::WithBackground && blankInFill ? 0 : cost[r];
    }

    struct Scored {
        Move move;
        int gain;
    };
    std::vector<Scored> found;
    for (int by = 1; by < rows; ++by) {
        for (int direction : {1, -1}) {
            // before[r]: painting row r as it stands; after[r]: painting it over the row that moved there.
            std::array<int, console::Screen::kRows + 1> before{}, after{}, in{};
            bool useful = false;
            for (int r = 1; r <= rows; ++r) {
                int from = r + direction * by;
                bool lands = from >= 1 && from <= rows && now[r] == was[from];
                bool stays = now[r] == was[r];
                before[r] = before[r - 1] + (stays ? 0 : cost[r]);
                after[r] = after[r - 1] + (lands ? 0 : cost[r]);
                in[r] = in[r - 1] + scrolledIn[r];
                useful = useful || (lands && !stays);
            }
            if (!useful) continue;
            const int overhead = 12 + std::min(by, 4);
            Scored best{{0, 0, 0}, 0};
            for (int top = 1; top <= rows; ++top) {
                for (int bottom = top + by; bottom <= rows; ++bottom) {
                    // Up: rows top..bottom-by take the rows below them, bottom-by+1..bottom come in blank. Down:
                    // rows top..top+by-1 come in blank, the others take the rows above them.
                    int painted = direction > 0 ? after[bottom - by] - after[top - 1] + in[bottom] - in[bottom - by]
                                                : in[top + by - 1] - in[top - 1] + after[bottom] - after[top + by - 1];
                    int gain = before[bottom] - before[top - 1] - painted - overhead;
                    if (gain > best.gain) best = {{top, bottom, direction * by}, gain};
                }
            }
            if (best.gain > 0) found.push_back(best);
        }
    }
    std::sort(found.begin(), found.end(), [](const Scored& a, const Scored& b) { return a.gain > b.gain; });
    std::vector<Move> moves;
    for (size_t i = 0; i < found.size() && i < 3; ++i) moves.push_back(found[i].move);
    return moves;
}

void Renderer::MoveRows(std::string& out, const Move& move, uint8_t fill) {
    // Where the terminal erases in colour, the rows scrolled in come blank in the background in force.
    const bool filled = erase_ == Erase::WithBackground;
    if (filled) SetPen(out, Pen{BlankFg(console::Cell{' ', 7, fill}), fill});
    const int count = std::abs(move.by);
    out += "\x1b[" + std::to_string(move.top) + ';' + std::to_string(move.bottom) + 'r';
    // Setting the region homes the cursor on every terminal of this kind; no move below relies on it.
    view_.row = view_.col = 0;
    std::string lines;
    if (move.by > 0) {
        MoveTo(lines, move.bottom, 1);
        lines.append(static_cast<size_t>(count), '\n');
    } else {
        MoveTo(lines, move.top, 1);
        for (int i = 0; i < count; ++i) lines += "\x1bM";
    }
    if (scroll_ == Scroll::RegionOrLines) {
        std::string edit;
        view_.row = view_.col = 0;
        MoveTo(edit, move.top, 1);
        AppendCsi(edit, count, move.by > 0 ? 'M' : 'L');
        if (edit.size() < lines.size()) lines = std::move(edit);
    }
    out += lines + "\x1b[r";
    view_.row = view_.col = 0;

    const console::Cell in = filled ? console::Cell{' ', view_.pen->fg, fill} : kUnknown;
    auto row = [this](int r) { return view_.frame.begin() + (r - 1) * console::Screen::kCols; };
    if (move.by > 0) {
        for (int r = move.top; r <= move.bottom; ++r) {
            if (r + count <= move.bottom) std::copy_n(row(r + count), console::Screen::kCols, row(r));
            else std::fill_n(row(r), console::Screen::kCols, in);
        }
    } else {
        for (int r = move.bottom; r >= move.top; --r) {
            if (r - count >= move.top) std::copy_n(row(r - count), console::Screen::kCols, row(r));
            else std::fill_n(row(r), console::Screen::kCols, in);
        }
    }
}

bool Renderer::RestIsBlank(const console::Screen& screen, int row, int col) const {
    const uint8_t bg = At(screen, row, col).bg;
    for (int k = col; k <= console::Screen::kCols; ++k) {
        const console::Cell& cell = At(screen, row, k);
        if (!Blank(cell) || cell.bg != bg) return false;
    }
    return true;
}

std::optional<int> Renderer::FillLength(const console::Screen& screen, Place from, Place to, int limit) const {
    if (from.row != to.row || from.col <= 0 || from.col >= to.col || !view_.pen) return std::nullopt;
    int length = 0;
    for (int k = from.col; k < to.col; ++k) {
        const console::Cell between = At(screen, to.row, k);
        if (Pen{Blank(between) ? BlankFg(between) : between.fg, between.bg} != *view_.pen) return std::nullopt;
        length += static_cast<int>(console::Glyph(between.ch).size());
        if (length >= limit) return std::nullopt;
    }
    return length;
}

int Renderer::GapLength(const console::Screen& screen, Place from, Place to) const {
    if (from.row == to.row && from.col == to.col) return 0;
    const int move = BestMove(from, to).second;
    return FillLength(screen, from, to, move).value_or(move);
}

void Renderer::FillOrMove(std::string& out, const console::Screen& screen, int row, int col) {
    // A short run of unchanged cells that the pen in force draws alike is cheaper to write again than to skip.
    const Place from{view_.row, view_.col}, to{row, col};
    if (row == view_.row && col == view_.col) return;
    if (FillLength(screen, from, to, BestMove(from, to).second)) {
        for (int k = view_.col; k < col; ++k) out += console::Glyph(At(screen, row, k).ch);
        view_.col = col;
        return;
    }
    MoveTo(out, row, col);
}

std::optional<int> Renderer::EraseBlanks(std::string& out, const console::Screen& screen, int row, int col) {
    // The run: the blanks of this background from `col` on, up to the last of them that changed.
    const uint8_t bg = At(screen, row, col).bg;
    int last = col;
    int k = col;
    for (; k <= console::Screen::kCols; ++k) {
        const console::Cell cell = At(screen, row, k);
        if (!Blank(cell) || cell.bg != bg) break;
        if (!LooksSame(cell, Shown(row, k))) last = k;
    }
    int next = 0;  // the next cell of the row to paint after the run
    for (k = last + 1; k <= console::Screen::kCols && next == 0; ++k)
        if (!LooksSame(At(screen, row, k), Shown(row, k))) next = k;
    const int count = last - col + 1;
    // Written, the blanks take a byte each and leave the cursor after them; erased, the cursor stays at `col`.
    int written = count, erased = CsiLength(count);
    if (next > 0) {
        written += last < console::Screen::kCols ? GapLength(screen, {row, last + 1}, {row, next})
                                                 : GapLength(screen, {row, 0}, {row, next});
        erased += GapLength(screen, {row, col}, {row, next});
    }
    if (erased >= written) return std::nullopt;
    AppendCsi(out, count, 'X');
    for (k = col; k <= last; ++k) Shown(row, k) = At(screen, row, k);
    return last;
}

void Renderer::EraseAll(std::string& out, const console::Screen& screen, int rows) {
    view_.pen.reset();
    view_.row = view_.col = 0;
    if (erase_ != Erase::WithBackground) {
        // The terminal erases in its own colours: every blank must still be drawn, so every cell is unknown.
        out += "\x1b[0m\x1b[2J";
        view_.frame.fill(kUnknown);
        return;
    }
    // Erased in the background most of the frame's blanks have, so that those need no writing.
    int count[8] = {};
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= console::Screen::kCols; ++c)
            if (Blank(At(screen, r, c))) ++count[At(screen, r, c).bg];
    const uint8_t fg = palette_ == Palette::Attributes ? 0 : screen.Fg().Attribute();
    const console::Cell erased{' ', fg, static_cast<uint8_t>(std::max_element(count, count + 8) - count)};
    SetPen(out, Pen{erased.fg, erased.bg});
    out += "\x1b[2J";
    view_.frame.fill(erased);
}

}  // namespace nimbrel::platform
