// Paints the same sequences of frames with our renderer and with ncurses (to a file standing for the terminal)
// and prints, side by side, the bytes written and the time per frame:
//   vs_ncurses [ROUNDS]
// Our time is the paint of the model; ncurses' time is copying the same cells into its window and refreshing,
// since its window is its model.
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <ncursesw/curses.h>
#include <unistd.h>

#include "bench/frames.h"
#include "shell/console/cp437.h"
#include "shell/console/platform/renderer.h"

using nimbrel::shell::Screen;
using namespace nimbrel::shell;
using namespace nimbrel::shell::platform;
namespace frames = nimbrel::bench;

namespace {

// Indexed by the low three bits of a Screen colour. The two numberings differ: Screen colour 4 is
// red, while curses numbers red 1 and blue 4.
constexpr int kAnsi[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                          COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Decodes the UTF-8 glyph of a screen byte into the single wide character curses takes. Handles
// sequences of one to three bytes.
wchar_t WideGlyph(uint8_t byte) {
    std::string_view g = Glyph(byte);
    unsigned char b = static_cast<unsigned char>(g[0]);
    if (b < 0x80) return b;
    int length = b >= 0xE0 ? 3 : 2;
    // The mask keeps the payload of the lead byte: 0x1F for two bytes, 0x0F for three. For E2 95
    // 90 the value goes 0x2, 0x95, 0x2550.
    wchar_t cp = b & (0x7F >> length);
    for (int i = 1; i < length; ++i) cp = (cp << 6) | (static_cast<unsigned char>(g[i]) & 0x3F);
    return cp;
}

// Owns a curses terminal of 25 by 80 whose output goes to a temporary file, so that the bytes
// written can be read off as the file's size.
struct Curses {
    FILE* out;
    SCREEN* term;
    Curses() {
        // A file has no window size to ask for, so the size comes from the environment, which has
        // to be set before newterm reads it.
        setenv("LINES", "25", 1);
        setenv("COLUMNS", "80", 1);
        out = tmpfile();
        FILE* in = fopen("/dev/null", "r");
        term = newterm("xterm-256color", out, in);
        set_term(term);
        start_color();
        // Pair 0 is reserved for the default colours, so the 128 combinations take pairs 1 to 128.
        // Foreground 4 on background 7 is pair 1 + 32 + 7 = 40; foregrounds 8 to 15 are the bright
        // versions, 8 above the base colour.
        for (int fg = 0; fg < 16; ++fg)
            for (int bg = 0; bg < 8; ++bg) init_pair(static_cast<short>(1 + fg * 8 + bg),
                                                     static_cast<short>(kAnsi[fg & 7] + (fg & 8)),
                                                     static_cast<short>(kAnsi[bg]));
        refresh();
    }
    ~Curses() {
        endwin();
        delscreen(term);
    }
    long Written() {
        // Bytes still in the stdio buffer are not yet in the file, so they are flushed before its
        // end is measured.
        fflush(out);
        return lseek(fileno(out), 0, SEEK_END);
    }
    void Copy(const Screen& screen) {
        for (int r = 1; r <= Screen::kRows; ++r)
            for (int c = 1; c <= Screen::kCols; ++c) {
                const auto& cell = screen.CellAt(r, c);
                wchar_t text[2] = {WideGlyph(cell.ch), 0};
                cchar_t cc;
                // Bit 16 of the foreground means blink; the low four bits select the colour. The
                // pair number must follow the same formula as in the constructor.
                setcchar(&cc, text, (cell.fg & 16) ? A_BLINK : A_NORMAL,
                         static_cast<short>(1 + (cell.fg & 15) * 8 + cell.bg), nullptr);
                mvadd_wch(r - 1, c - 1, &cc);
            }
        // Adding cells moves the curses cursor, so it is put back where the model has it; curses
        // counts from 0, the model from 1.
        move(screen.Row() - 1, screen.Col() - 1);
    }
};

struct Result {
    double bytes;
    double micros;
};

using Clock = std::chrono::steady_clock;

// Alternates between the frames of `cycle` for `rounds` paints, after painting the first once.
Result Ours(const std::vector<Screen>& cycle, int rounds, bool full) {
    Renderer renderer(Palette::Ansi16);
    // The first frame is painted before the clock starts, and its bytes are left out.
    renderer.Paint(cycle[0]);
    size_t bytes = 0;
    auto start = Clock::now();
    for (int i = 1; i <= rounds; ++i) {
        if (full) renderer.Invalidate();
        // With two frames, odd rounds paint the second and even rounds the first, so the result
        // averages both directions.
        bytes += renderer.Paint(cycle[i % cycle.size()]).size();
    }
    double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    return {static_cast<double>(bytes) / rounds, micros / rounds};
}

Result Theirs(Curses& curses, const std::vector<Screen>& cycle, int rounds, bool full) {
    curses.Copy(cycle[0]);
    refresh();
    // The file keeps growing across scenarios, so this one is measured from its current size.
    long before = curses.Written();
    auto start = Clock::now();
    for (int i = 1; i <= rounds; ++i) {
        // Makes the next refresh repaint the whole screen. The refresh uses the flag up, so it is
        // set again each round.
        if (full) clearok(curscr, TRUE);
        curses.Copy(cycle[i % cycle.size()]);
        refresh();
    }
    // The clock is read before Written, which keeps the final flush and seek out of the time.
    double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    return {static_cast<double>(curses.Written() - before) / rounds, micros / rounds};
}

}  // namespace

int main(int argc, char** argv) {
    // Curses needs a UTF-8 locale in place before it starts in order to write the wide glyphs.
    std::setlocale(LC_ALL, "C.UTF-8");
    int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
    Screen menu, hint, startup, oneCell;
    frames::DrawMenu(menu);
    frames::DrawMenu(hint);
    frames::DrawHint(hint);
    frames::DrawStartupPage(startup);
    frames::DrawMenuWithOneCellChanged(oneCell);

    struct Scenario {
        const char* name;
        std::vector<Screen> cycle;
        bool full;
    };
    const Scenario scenarios[] = {
        {"full paint (menu)", {menu}, true},
        {"menu redraw after a key (hint shown, then cleared)", {menu, hint}, false},
        {"start-up page to menu and back", {startup, menu}, false},
        {"one changed cell", {menu, oneCell}, false},
    };
    std::printf("%-52s %14s %14s %12s %12s\n", "frames", "ours B/frame", "ncurses B/frame", "ours us", "ncurses us");
    Curses curses;  // writes to its own file, never to standard output
    for (const Scenario& s : scenarios) {
        Result ours = Ours(s.cycle, rounds, s.full);
        Result theirs = Theirs(curses, s.cycle, rounds, s.full);
        std::printf("%-52s %14.1f %14.1f %12.2f %12.2f\n", s.name, ours.bytes, theirs.bytes, ours.micros,
                    theirs.micros);
    }
    return 0;
}
