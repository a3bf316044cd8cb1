// The screen model and the renderer, against a small terminal of what the renderer may use: autowrap off,
// CUP, CUU, CUD, CUF, CUB, CHA, VPA, CR, LF (scrolling at the bottom of the scroll region), RI, the scroll region
// (DECSTBM), IL and DL, EL, ECH, ED 2, SGR colours, attributes and blink, cursor shown or hidden, BEL. Input: a
// configuration byte (palette, rows painted, rows of the terminal, how blanks are erased, whether the shorter
// sequences are taken), then screen operations; some of them paint.
// After every paint the terminal shows exactly the model: the same glyph, foreground and blink in every cell that
// is not blank, the same background in every cell, and the cursor where the model has it. Without colour, no colour
// parameter reaches the terminal, a glyph shows the attributes that stand for its foreground, and no blank is
// underlined or reversed.
#include <map>
#include <vector>

#include "console/cp437.h"
#include "fuzz/fuzz_support.h"
#include "platform/renderer.h"

using namespace nimbrel;
using console::Screen;
using platform::Erase;
using platform::Palette;
using platform::Renderer;

namespace {

constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr uint32_t kVga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                               0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// SGR attributes as bits.
constexpr int kBold = 1, kDim = 2, kUnderline = 4, kReverse = 8;

// Without colour: reverse video for the reds, underline for brown, magenta and yellow, bold for the bright colours
// and dim for dark grey.
int AttributesOf(int colour) {
    int attributes = colour == 4 || colour == 12 ? kReverse : 0;
    if (colour == 5 || colour == 6 || colour == 13 || colour == 14) attributes |= kUnderline;
    if (colour == 8) attributes |= kDim;
    else if (colour > 8) attributes |= kBold;
    return attributes;
}

struct Shown {
    std::string glyph = " ";
    int fg = 7, bg = 0;
    bool blink = false;
    int attributes = 0;
};

class Terminal {
public:
    Terminal(int rows, bool erasesInDefault, bool colour)
        : rows_(rows), erasesInDefault_(erasesInDefault), colour_(colour), cells_(rows * 80), bottom_(rows) {}

    const Shown& At(int row, int col) const { return cells_[static_cast<size_t>(row - 1) * 80 + (col - 1)]; }
    int Row() const { return r_; }
    int Col() const { return c_; }

    void Feed(std::string_view out) {
        for (size_t i = 0; i < out.size();) {
            const auto b = static_cast<unsigned char>(out[i]);
            if (b == 0x1B) {
                i = Sequence(out, i);
            } else if (b == '\r') {
                c_ = 1, ++i;
            } else if (b == '\n') {
                if (r_ == bottom_) Scroll(top_, bottom_, 1);
                else if (r_ < rows_) ++r_;
                ++i;
            } else if (b == '\a') {
                ++i;
            } else {
                FUZZ_CHECK(b >= 0x20 && b != 0x7F, "the control byte %02x reached the terminal", b);
                const size_t length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
                FUZZ_CHECK(i + length <= out.size(), "a character cut short");
                Cell(r_, c_) = Shown{std::string(out.substr(i, length)), fg_, bg_, blink_, attributes_};
                if (c_ < 80) ++c_;  // autowrap off: the last column is written over
                i += length;
            }
        }
    }

private:
    Shown& Cell(int row, int col) { return cells_[static_cast<size_t>(row - 1) * 80 + (col - 1)]; }
    // An erased cell takes the attributes in force, as a terminal that erases in the pen's colours may show them.
    Shown Erased() const { return Shown{" ", fg_, erasesInDefault_ ? 0 : bg_, false, attributes_}; }

    // Rows `from` to `to` moved up `by` rows (down when negative), the rows left behind erased.
    void Scroll(int from, int to, int by) {
        if (by > 0) {
            for (int row = from; row <= to; ++row)
                for (int col = 1; col <= 80; ++col) Cell(row, col) = row + by <= to ? Cell(row + by, col) : Erased();
        } else {
            for (int row = to; row >= from; --row)
                for (int col = 1; col <= 80; ++col) Cell(row, col) = row + by >= from ? Cell(row + by, col) : Erased();
        }
    }

    static int Colour(int sgr) {
        for (int i = 0; i < 8; ++i)
            if (kAnsi[i] == sgr) return i;
        return -1;
    }
    static int FromRgb(uint32_t rgb, bool background) {
        for (int i = 0; i < (background ? 8 : 16); ++i)
            if (kVga[i] == rgb) return i;
        FUZZ_CHECK(false, "%06x is no VGA colour", rgb);
        return 0;
    }

    void Sgr(const std::vector<int>& p) {
        if (p.empty()) fg_ = 7, bg_ = 0, blink_ = false, attributes_ = 0;
        for (size_t i = 0; i < p.size(); ++i) {
            const int v = p[i];
            const bool isColour = (v >= 30 && v <= 49) || (v >= 90 && v <= 107);
            FUZZ_CHECK(colour_ || !isColour, "the colour parameter %d without colour", v);
            if (v == 0) fg_ = 7, bg_ = 0, blink_ = false, attributes_ = 0;
            else if (v == 1) attributes_ |= kBold;
            else if (v == 2) attributes_ |= kDim;
            else if (v == 4) attributes_ |= kUnderline;
            else if (v == 7) attributes_ |= kReverse;
            else if (v >= 30 && v <= 37) fg_ = Colour(v - 30);
            else if (v >= 90 && v <= 97) fg_ = Colour(v - 90) + 8;
            else if (v >= 40 && v <= 47) bg_ = Colour(v - 40);
            else if (v == 5) blink_ = true;
            else if (v == 25) blink_ = false;
            else if ((v == 38 || v == 48) && i + 4 < p.size() && p[i + 1] == 2) {
                const auto rgb = static_cast<uint32_t>(p[i + 2] << 16 | p[i + 3] << 8 | p[i + 4]);
                if (v == 38) fg_ = FromRgb(rgb, false);
                else bg_ = FromRgb(rgb, true);
                i += 4;
            } else {
                FUZZ_CHECK(false, "SGR %d", v);
            }
        }
    }

    // The control sequence at `i`; returns the index after it.
    size_t Sequence(std::string_view out, size_t i) {
        if (i + 1 < out.size() && out[i + 1] == 'M') {  // RI: up a row, scrolling down at the region's top
            if (r_ == top_) Scroll(top_, bottom_, -1);
            else if (r_ > 1) --r_;
            return i + 2;
        }
        FUZZ_CHECK(i + 1 < out.size() && out[i + 1] == '[', "ESC without [ or M");
        size_t j = i + 2;
        const bool isPrivate = j < out.size() && out[j] == '?';
        if (isPrivate) ++j;
        std::vector<int> params;
        std::string current;
        bool any = false;
        for (; j < out.size() && ((out[j] >= '0' && out[j] <= '9') || out[j] == ';'); ++j) {
            any = true;
            if (out[j] == ';') {
                params.push_back(current.empty() ? 0 : std::stoi(current));
                current.clear();
            } else {
                current += out[j];
            }
        }
        if (any) params.push_back(current.empty() ? 0 : std::stoi(current));
        FUZZ_CHECK(j < out.size(), "a sequence cut short");
        const char final = out[j];
        const int n = params.empty() || params[0] == 0 ? 1 : params[0];
        if (isPrivate) {
            FUZZ_CHECK((final == 'l' || final == 'h') && params.size() == 1 && params[0] == 25, "private %c", final);
        } else if (final == 'H') {
            r_ = params.size() > 0 && params[0] ? params[0] : 1;
            c_ = params.size() > 1 && params[1] ? params[1] : 1;
            FUZZ_CHECK(r_ <= rows_ && c_ <= 80, "cursor moved to %d,%d", r_, c_);
        } else if (final == 'A') {
            r_ = std::max(1, r_ - n);
        } else if (final == 'B') {
            r_ = std::min(rows_, r_ + n);
        } else if (final == 'C') {
            c_ = std::min(80, c_ + n);
        } else if (final == 'D') {
            c_ = std::max(1, c_ - n);
        } else if (final == 'G') {
            c_ = n;
            FUZZ_CHECK(c_ <= 80, "cursor moved to column %d", c_);
        } else if (final == 'd') {
            r_ = n;
            FUZZ_CHECK(r_ <= rows_, "cursor moved to row %d", r_);
        } else if (final == 'X') {  // ECH: the cursor stays
            for (int k = c_; k <= std::min(80, c_ + n - 1); ++k) Cell(r_, k) = Erased();
        } else if (final == 'K') {
            FUZZ_CHECK(params.empty() || params[0] == 0, "EL %d", params[0]);
            for (int k = c_; k <= 80; ++k) Cell(r_, k) = Erased();
        } else if (final == 'J') {
            FUZZ_CHECK(params.size() == 1 && params[0] == 2, "ED other than 2");
            for (Shown& cell : cells_) cell = Erased();
        } else if (final == 'm') {
            Sgr(params);
        } else if (final == 'r') {  // the scroll region; the cursor goes home
            top_ = params.size() > 0 && params[0] ? params[0] : 1;
            bottom_ = params.size() > 1 && params[1] ? params[1] : rows_;
            FUZZ_CHECK(top_ < bottom_ && bottom_ <= rows_, "scroll region %d to %d", top_, bottom_);
            r_ = c_ = 1;
        } else if (final == 'L' || final == 'M') {  // IL, DL: within the region, from the cursor's row
            FUZZ_CHECK(r_ >= top_ && r_ <= bottom_, "%c outside the scroll region", final);
            Scroll(r_, bottom_, final == 'M' ? n : -n);
            c_ = 1;
        } else {
            FUZZ_CHECK(false, "the final byte %c", final);
        }
        return j + 1;
    }

    int rows_;
    bool erasesInDefault_;
    bool colour_;
    std::vector<Shown> cells_;
    int r_ = 1, c_ = 1;
    int top_ = 1;
    int bottom_;
    int fg_ = 7, bg_ = 0;
    bool blink_ = false;
    int attributes_ = 0;
};

const std::map<std::string, int>& ByteOfGlyph() {
    static const std::map<std::string, int> bytes = [] {
        std::map<std::string, int> m;
        for (int b = 0; b < 256; ++b) m.emplace(std::string(console::Glyph(static_cast<uint8_t>(b))), b);
        return m;
    }();
    return bytes;
}

void Compare(const Screen& s, const Terminal& t, int rows, bool colour) {
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= 80; ++col) {
            const console::Cell& m = s.CellAt(row, col);
            const Shown& v = t.At(row, col);
            FUZZ_CHECK(!colour || v.bg == m.bg, "background at %d,%d: terminal %d, model %d", row, col, v.bg, m.bg);
            if (m.ch == ' ' || m.ch == 0 || m.ch == 255) {
                FUZZ_CHECK(v.glyph == " " || v.glyph == "\u00a0", "the blank at %d,%d shows %s", row, col,
                           v.glyph.c_str());
                FUZZ_CHECK(!(v.attributes & (kUnderline | kReverse)), "the blank at %d,%d is marked", row, col);
                continue;
            }
            const auto it = ByteOfGlyph().find(v.glyph);
            FUZZ_CHECK(it != ByteOfGlyph().end() && it->second == m.ch, "glyph at %d,%d: terminal %s, model %d", row,
                       col, v.glyph.c_str(), m.ch);
            if (colour)
                FUZZ_CHECK(v.fg == (m.fg & 15), "foreground at %d,%d: terminal %d, model %d", row, col, v.fg,
                           m.fg & 15);
            else
                FUZZ_CHECK(v.attributes == AttributesOf(m.fg & 15), "attributes at %d,%d: terminal %d, colour %d", row,
                           col, v.attributes, m.fg & 15);
            FUZZ_CHECK(v.blink == ((m.fg & 16) != 0), "blink at %d,%d", row, col);
        }
    const int row = std::clamp(s.Row(), 1, rows);
    FUZZ_CHECK(t.Row() == row && t.Col() == s.Col(), "cursor: terminal %d,%d, model %d,%d", t.Row(), t.Col(), s.Row(),
               s.Col());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    fuzz::Reader r{data, size};
    const uint8_t config = r.byte();
    const Palette palette = (config & 16) ? Palette::Attributes : (config & 1) ? Palette::TrueColor : Palette::Ansi16;
    const bool colour = palette != Palette::Attributes;
    const int rows = (config & 2) ? 25 : 24;
    const int terminalRows = (config & 4) ? rows : 30;
    const bool byWriting = config & 8;  // a terminal that erases in its default colours (GNU screen, say)
    const bool plain = config & 32;  // no erasing of characters, no column or row named
    Renderer renderer(palette, byWriting ? Erase::ByWriting : Erase::WithBackground, platform::Scroll::RegionOrLines,
                      plain ? platform::Shortcuts{false, false, false} : platform::Shortcuts{});
    Terminal terminal(terminalRows, byWriting, colour);
    Screen s;
    auto paint = [&] {
        terminal.Feed(renderer.Paint(s, rows));
        Compare(s, terminal, rows, colour);
    };
    while (!r.empty()) {
        const uint8_t op = r.byte();
        switch (op % 16) {
            case 0: s.Clear(); break;
            case 1: s.Color(console::Foreground::FromAttribute(r.byte())); break;
            case 2: {
                const auto fg = console::Foreground::FromAttribute(r.byte());
                s.Color(fg, static_cast<console::Colour>(r.byte() & 15));
                break;
            }
            case 3: {
                const int row = r.byte() % 27;
                s.At(row, r.byte() % 82);
                break;
            }
            case 4: s.Write(r.take(r.byte() % 100)); break;
            case 5: s.Line(r.take(r.byte() % 100)); break;
            case 6: s.Put(r.take(r.byte() % 200)); break;
            case 7: s.LineEnd(); break;
            case 8: s.NextZone(); break;
            case 9: s.Tab(r.byte() % 90); break;
            case 10: s.EraseBack(); break;
            case 11: s.Number(static_cast<int>(static_cast<int16_t>(r.u16()))); break;
            case 12: s.Template("##.##", static_cast<double>(static_cast<int16_t>(r.u16())) / 7); break;
            case 13: s.Beep(); break;
            case 14: paint(); break;
            case 15:
                if (r.byte() & 1) renderer.Invalidate();
                paint();
                break;
        }
        FUZZ_CHECK(fuzz::CursorOnScreen(s), "cursor off the screen");
    }
    paint();
    return 0;
}
