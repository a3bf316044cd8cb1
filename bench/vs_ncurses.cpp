// Paints the same sequences of frames with our renderer and with ncurses (to a file standing for the terminal)
// and prints, side by side, the bytes written and the time per frame:
//   vs_ncurses [ROUNDS]          the frames of frames.h, each change painted ROUNDS times
//   vs_ncurses --frames FILE     the still frames of a session captured by session_bench.py, in order
// Our time is the paint of the model; ncurses' time is copying the same cells into its window and refreshing,
// since its window is its model. Both paint for xterm-256color: we erase in colour and move rows in a scroll
// region; ncurses may insert and delete lines (idlok) as well as scroll.
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <ncursesw/curses.h>
#include <unistd.h>

#include "bench/frames.h"
#include "console/cp437.h"
#include "console/utf8.h"
#include "platform/renderer.h"

using nimbrel::console::Screen;
using namespace nimbrel::console;
using namespace nimbrel::platform;
namespace frames = nimbrel::bench;

namespace {

constexpr int kAnsi[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                          COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

wchar_t WideGlyph(uint8_t byte) { return static_cast<wchar_t>(DecodeUtf8(Glyph(byte))->codePoint); }

struct Curses {
    FILE* out;
    SCREEN* term;
    Curses() {
        setenv("LINES", "25", 1);
        setenv("COLUMNS", "80", 1);
        out = tmpfile();
        FILE* in = fopen("/dev/null", "r");
        term = newterm("xterm-256color", out, in);
        set_term(term);
        start_color();
        for (int fg = 0; fg < 16; ++fg)
            for (int bg = 0; bg < 8; ++bg)
                init_pair(static_cast<short>(1 + fg * 8 + bg), static_cast<short>(kAnsi[fg & 7] + (fg & 8)),
                          static_cast<short>(kAnsi[bg]));
        idlok(stdscr, TRUE);
        refresh();
    }
    ~Curses() {
        if (!isendwin()) endwin();
        delscreen(term);
    }
    // Gives the terminal back; returns the bytes that took.
    long End() {
        long before = Written();
        endwin();
        return Written() - before;
    }
    long Written() {
        fflush(out);
        return lseek(fileno(out), 0, SEEK_END);
    }
    void Copy(const Screen& screen) {
        for (int r = 1; r <= Screen::kRows; ++r)
            for (int c = 1; c <= Screen::kCols; ++c) {
                const auto& cell = screen.CellAt(r, c);
                wchar_t text[2] = {WideGlyph(cell.ch), 0};
                cchar_t cc;
                setcchar(&cc, text, (cell.fg & 16) ? A_BLINK : A_NORMAL,
                         static_cast<short>(1 + (cell.fg & 15) * 8 + cell.bg), nullptr);
                mvadd_wch(r - 1, c - 1, &cc);
            }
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

// The frames of a session as session_bench.py writes them: "frame ROW COL", 25 rows of 80 glyphs, then the
// foreground and the background of the 2000 cells as letters (A is colour 0).
Foreground PaintedForeground(char letter) { return Foreground::FromAttribute(static_cast<uint8_t>(letter - 'A')); }
Colour PaintedBackground(char letter) { return static_cast<Colour>((letter - 'A') & 7); }

std::vector<Screen> ReadFrames(const char* path) {
    std::map<std::string, uint8_t> byGlyph;
    for (int b = 255; b >= 1; --b) byGlyph[std::string(Glyph(static_cast<uint8_t>(b)))] = static_cast<uint8_t>(b);
    std::ifstream in(path);
    std::vector<Screen> frames;
    std::string header;
    while (std::getline(in, header)) {
        int row = 1, col = 1;
        if (std::sscanf(header.c_str(), "frame %d %d", &row, &col) != 2) break;
        std::string text[Screen::kRows], fg, bg;
        for (std::string& line : text) std::getline(in, line);
        std::getline(in, fg);
        std::getline(in, bg);
        if (fg.size() != 2000 || bg.size() != 2000) break;
        // Every cell but row 24, column 80 is written as it stands; writing that one would scroll rows 1 to 24,
        // and in the program's frames it is always a blank, which the clearing gives.
        Screen screen;
        screen.Color(PaintedForeground(fg[23 * 80 + 79]), PaintedBackground(bg[23 * 80 + 79]));
        screen.Clear();
        for (int r = 1; r <= Screen::kRows; ++r) {
            size_t at = 0;
            for (int c = 1; c <= Screen::kCols; ++c) {
                const size_t length = std::max<size_t>(1, Utf8Length(static_cast<unsigned char>(text[r - 1][at])));
                std::string glyph = text[r - 1].substr(at, length);
                at += length;
                if (r == Screen::kLastScrollRow && c == Screen::kCols) continue;
                screen.At(r, c);
                screen.Color(PaintedForeground(fg[(r - 1) * 80 + (c - 1)]),
                             PaintedBackground(bg[(r - 1) * 80 + (c - 1)]));
                auto byte = byGlyph.find(glyph);
                screen.Put(std::string(1, static_cast<char>(byte == byGlyph.end() ? '?' : byte->second)));
            }
        }
        screen.At(row, col);
        frames.push_back(screen);
    }
    return frames;
}

// Paints the frames one after the other with both, and with our renderer moving no rows, printing the bytes of
// each frame and the totals.
int PaintSession(const char* path) {
    std::vector<Screen> frames = ReadFrames(path);
    if (frames.empty()) {
        std::fprintf(stderr, "vs_ncurses: no frames in %s\n", path);
        return 1;
    }
    Renderer renderer(Palette::Ansi16, Erase::WithBackground, Scroll::RegionOrLines);
    Renderer unmoved(Palette::Ansi16, Erase::WithBackground, Scroll::None);
    Curses curses;
    long ours = 0, still = 0, theirs = 0, above = 0;
    std::printf("%6s %10s %14s %14s %8s\n", "frame", "ours", "rows unmoved", "ncurses", "ratio");
    for (size_t i = 0; i < frames.size(); ++i) {
        long before = curses.Written();
        curses.Copy(frames[i]);
        refresh();
        long n = curses.Written() - before;
        long o = static_cast<long>(renderer.Paint(frames[i]).size());
        long u = static_cast<long>(unmoved.Paint(frames[i]).size());
        ours += o;
        still += u;
        theirs += n;
        if (o > n) ++above;
        std::printf("%6zu %10ld %14ld %14ld %8.2f%s\n", i + 1, o, u, n, n ? static_cast<double>(o) / n : 0.0,
                    o > n ? "  above ncurses" : "");
    }
    std::printf(
        "%zu frames: ours %ld bytes (%.3f of ncurses), rows unmoved %ld (%.3f), ncurses %ld; %ld frames "
        "above ncurses; ncurses' endwin then writes %ld bytes to give the terminal back\n",
        frames.size(), ours, static_cast<double>(ours) / theirs, still, static_cast<double>(still) / theirs, theirs,
        above, curses.End());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C.UTF-8");
    if (argc == 3 && std::string(argv[1]) == "--frames") return PaintSession(argv[2]);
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
