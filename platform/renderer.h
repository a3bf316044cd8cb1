#pragma once
// Paints the screen model on a terminal by difference: it keeps the frame it painted last and gives the bytes that
// turn it into the next one (only the cells that changed, with the cheapest cursor moves and colour changes), the
// cursor hidden while drawing and left shown where the model's cursor is. Blanks count only by their background:
// a run of them is erased rather than written where that is shorter. Rows that moved up or down as a block are
// moved by the terminal inside a scroll region, when that writes fewer bytes than painting them again; the region is
// reset within the same paint. A beep given since the last paint rings BEL. Every cell is drawn as its CP437 glyph,
// so no byte of the model reaches the terminal as a control character.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "console/screen.h"

namespace nimbrel::platform {

enum class Palette {
    Ansi16,     // the 16 SGR colours: DOS c as ANSI [0,4,2,6,1,5,3,7][c & 7], bright ones 90-97, never bold
    TrueColor,  // the exact VGA palette in 24-bit colour
    // No colour at all (NO_COLOR): each foreground stands as attributes (a red as reverse video, a brown, magenta
    // or yellow underlined, a bright one bold, dark grey dim, blinking as blink), backgrounds are not shown, and a
    // blank is never written underlined or reversed.
    Attributes,
};

// How blanks are cleared. Most terminals erase in the background colour in force (xterm, VTE, the Linux console);
// where the terminal does not (GNU screen without defbce), every blank is written.
enum class Erase {
    WithBackground,  // erases, and rows scrolled in, take the background in force
    ByWriting,       // blanks are written as blanks
};

// How rows that moved are brought where they now stand.
enum class Scroll {
    None,           // painted again
    Region,         // a scroll region, then line feeds at its bottom or reverse index at its top
    RegionOrLines,  // the same, or delete or insert line inside it, whichever is shorter
};

// Shorter sequences the terminal takes besides the cursor moves every terminal of this kind has (an absolute move,
// up, down, left, right, carriage return and line feed).
struct Shortcuts {
    bool eraseCharacters = true;  // ECH: erases cells from the cursor on, which stays (where erases take the colour)
    bool columnAddress = true;    // CHA: moves to a column of the cursor's row
    bool rowAddress = true;       // VPA: moves to a row, the cursor keeping its column
};

class Renderer {
public:
    explicit Renderer(Palette palette, Erase erase = Erase::WithBackground, Scroll scroll = Scroll::RegionOrLines,
                      Shortcuts shortcuts = {})
        : palette_(palette), erase_(erase), scroll_(scroll), shortcuts_(shortcuts) {}

    // The bytes that bring the terminal from the last frame to `screen`, rows 1 to `rows` (the rows the terminal
    // has, at most 25). Empty when nothing changed.
    std::string Paint(const console::Screen& screen, int rows = console::Screen::kRows);
    // Forgets what the terminal shows (resized, resumed, or written by someone else): the next paint resets the
    // colours, clears the terminal and draws every cell.
    void Invalidate();

private:
    struct Pen {
        uint8_t fg;
        uint8_t bg;
        bool operator==(const Pen&) const = default;
    };

    // Rows top to bottom moving `by` rows up (or down, when negative) inside a scroll region.
    struct Move {
        int top;
        int bottom;
        int by;
    };
    using Frame = std::array<console::Cell, console::Screen::kRows * console::Screen::kCols>;
    // What the terminal shows, as far as the renderer knows.
    struct View {
        Frame frame{};
        std::optional<Pen> pen;  // the colours in force on the terminal, when known
        int row = 0;             // the terminal's cursor; 0 when not known
        int col = 0;
    };

    void EraseAll(std::string& out, const console::Screen& screen, int rows);
    // Paints the cells that differ from the view; returns how many rows had any.
    int Cells(std::string& out, const console::Screen& screen, int rows);
    // The moves of rows most likely to save bytes over painting `shown` into `screen`, the best first.
    std::vector<Move> Moves(const console::Screen& screen, int rows, const Frame& shown) const;
    void MoveRows(std::string& out, const Move& move, uint8_t fill);
    console::Cell& Shown(int row, int col) { return view_.frame[(row - 1) * console::Screen::kCols + (col - 1)]; }
    bool RestIsBlank(const console::Screen& screen, int row, int col) const;
    // With the cursor on a blank to paint, erases the run of blanks from there when that is shorter than writing
    // them; returns the run's last column, or nothing when they are to be written.
    std::optional<int> EraseBlanks(std::string& out, const console::Screen& screen, int row, int col);
    // How the cursor goes from one place to another (a column of 0: not known), and the length of that.
    enum class Way { Absolute, Relative, Home, Column, Row };
    struct Place {
        int row;
        int col;
    };
    std::pair<Way, int> BestMove(Place from, Place to) const;
    // The length of the unchanged cells between `from` and `to` on a row written again, when it is below `limit` and
    // the pen in force draws them alike; nothing otherwise.
    std::optional<int> FillLength(const console::Screen& screen, Place from, Place to, int limit) const;
    // The length of what brings the cursor from `from` to `to`: the cells between written again, or a move.
    int GapLength(const console::Screen& screen, Place from, Place to) const;
    // Brings the cursor to a place by writing the cells between or by a move, whichever is shorter.
    void FillOrMove(std::string& out, const console::Screen& screen, int row, int col);
    void MoveTo(std::string& out, int row, int col);
    void SetPen(std::string& out, Pen pen);
    // A colour's SGR parameters.
    void AppendColour(std::string& out, int colour, bool background) const;
    // The cell as the palette shows it: without colour, its attributes in place of its foreground, no background.
    console::Cell At(const console::Screen& screen, int row, int col) const;
    uint8_t FillBg(const console::Screen& screen) const;
    // The foreground to write a blank of `cell` with: the pen in force where a blank looks the same in it.
    uint8_t BlankFg(const console::Cell& cell) const;

    Palette palette_;
    Erase erase_;
    Scroll scroll_;
    Shortcuts shortcuts_;
    bool valid_ = false;  // view_ is what the terminal shows
    View view_;
    int paintedRows_ = 0;
    int beeps_ = 0;
};

}  // namespace nimbrel::platform
