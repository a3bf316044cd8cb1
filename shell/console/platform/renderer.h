#pragma once
// Paints the screen model on a terminal by difference: it keeps the frame it painted last and gives the bytes that
// turn it into the next one (only the cells that changed, with the cheapest cursor moves and colour changes), the
// cursor hidden while drawing and left shown where the model's cursor is. Blanks count only by their background. A beep given since the last paint rings
// BEL. Every cell is drawn as its CP437 glyph, so no byte of the model reaches the terminal as a control character.
#include <array>
#include <optional>
#include <string>

#include "shell/console/screen.h"

namespace nimbrel::shell::platform {

enum class Palette {
    Ansi16,     // the 16 SGR colours: DOS c as ANSI [0,4,2,6,1,5,3,7][c & 7], bright ones 90-97, never bold
    TrueColor,  // the exact VGA palette in 24-bit colour
};

// How blanks are cleared. Most terminals erase in the background colour in force (xterm, VTE, tmux, the Linux
// console); GNU screen by default does not, and there every blank is written.
enum class Erase {
    WithBackground,  // whole-screen and rest-of-row erases take the background in force
    ByWriting,       // blanks are written as blanks
};

class Renderer {
public:
    explicit Renderer(Palette palette, Erase erase = Erase::WithBackground) : palette_(palette), erase_(erase) {}

    // The bytes that bring the terminal from the last frame to `screen`, rows 1 to `rows` (the rows the terminal
    // has, at most 25). Empty when nothing changed.
    std::string Paint(const Screen& screen, int rows = Screen::kRows);
    // Forgets what the terminal shows (resized, resumed, or written by someone else): the next paint resets the
    // colours, clears the terminal and draws every cell.
    void Invalidate();

private:
    struct Pen {
        uint8_t fg;
        uint8_t bg;
        bool operator==(const Pen&) const = default;
    };

    void EraseAll(std::string& out, const Screen& screen, int rows);
    bool RestIsBlank(const Screen& screen, int row, int col) const;
    void FillOrMove(std::string& out, const Screen& screen, int row, int col);
    void MoveTo(std::string& out, int row, int col);
    void SetPen(std::string& out, Pen pen);
    std::string Colour(int colour, bool background) const;

    Palette palette_;
    Erase erase_;
    bool valid_ = false;  // frame_ is what the terminal shows
    std::array<Cell, Screen::kRows * Screen::kCols> frame_{};
    int paintedRows_ = 0;
    std::optional<Pen> pen_;  // the colours in force on the terminal, when known
    int row_ = 0;             // the terminal's cursor; 0 when not known
    int col_ = 0;
    int beeps_ = 0;
};

}  // namespace nimbrel::shell::platform
