// Prints frames as JSON lines, each with the bytes the renderer paints for it and what the terminal must then show;
// renderer_replay.py feeds the bytes to a terminal emulator and compares.
//   paint_frames random SEED FRAMES ERASE SCROLL MOVES   a seeded run of random frames
//   paint_frames moved ERASE SCROLL MOVES                the frames of moved_rows.h, each pair painted afresh
// ERASE is "bce" (erases take the background in force) or "blanks"; SCROLL is "none", "region" or "lines"; MOVES is
// "shortcuts" (blanks erased, columns and rows named) or "plain".
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/screen.h"
#include "platform/renderer.h"
#include "platform/testing/moved_rows.h"

using nimbrel::console::Screen;
using namespace nimbrel::console;
using namespace nimbrel::platform;

namespace {

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// One random change of the model: writing anywhere (control bytes included), colours, scrolling, moving a block
// of rows, clearing.
void Change(Screen& screen, std::mt19937& random) {
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    switch (pick(12)) {
        case 0: screen.Color(Foreground::FromAttribute(pick(32)), static_cast<Colour>(pick(8))); break;
        case 1: screen.At(1 + pick(25), 1 + pick(80)); break;
        case 2: screen.LineEnd(); break;
        case 3:
            if (pick(8) == 0) screen.Clear();
            break;
        case 4: screen.Beep(); break;
        case 5: screen = nimbrel::platform::testing::Scrolled(screen, 1 + pick(pick(3) == 0 ? 23 : 4)); break;
        case 6: {
            int top = 1 + pick(23), bottom = top + 1 + pick(24 - top), height = bottom - top + 1;
            int by = 1 + pick(height - 1);
            screen = nimbrel::platform::testing::Shifted(screen, top, bottom, pick(2) ? by : -by);
            break;
        }
        default: {
            std::string text;
            int length = 1 + pick(pick(4) == 0 ? 200 : 12);
            for (int i = 0; i < length; ++i) text += static_cast<char>(pick(3) == 0 ? pick(256) : 'a' + pick(26));
            screen.Put(text);
        }
    }
}

void PrintFrame(const Screen& screen, const std::string& out) {
    std::string line = "{\"out\":\"" + Hex(out) + "\",\"text\":[";
    std::string fg, bg;
    for (int r = 1; r <= Screen::kRows; ++r) {
        std::string row;
        for (int c = 1; c <= Screen::kCols; ++c) {
            const auto& cell = screen.CellAt(r, c);
            row += Glyph(cell.ch);
            fg += static_cast<char>('A' + (cell.fg & 15));
            bg += static_cast<char>('A' + cell.bg);
        }
        line += (r > 1 ? ",\"" : "\"") + Hex(row) + "\"";
    }
    line += "],\"fg\":\"" + fg + "\",\"bg\":\"" + bg + "\",\"cursor\":[" + std::to_string(screen.Row()) + "," +
            std::to_string(screen.Col()) + "]}\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::string_view mode = argc > 1 ? argv[1] : "";
    const int first = mode == "random" ? 4 : 2;  // where ERASE stands
    if ((mode != "random" && mode != "moved") || argc != first + 3) return 2;
    std::string_view erase = argv[first], scroll = argv[first + 1], moves = argv[first + 2];
    const bool shortcuts = moves == "shortcuts";
    Renderer renderer(Palette::TrueColor, erase == "bce" ? Erase::WithBackground : Erase::ByWriting,
                      scroll == "lines"    ? Scroll::RegionOrLines
                      : scroll == "region" ? Scroll::Region
                                           : Scroll::None,
                      Shortcuts{shortcuts, shortcuts, shortcuts});
    if (mode == "moved") {
        for (const nimbrel::platform::testing::MovedRows& c : nimbrel::platform::testing::MovedRowsCases()) {
            renderer.Invalidate();
            PrintFrame(c.before, renderer.Paint(c.before));
            PrintFrame(c.after, renderer.Paint(c.after));
        }
        return 0;
    }
    std::mt19937 random(static_cast<unsigned>(std::atoi(argv[2])));
    int frames = std::atoi(argv[3]);
    Screen screen;
    for (int f = 0; f < frames; ++f) {
        int changes = static_cast<int>(random() % 6);
        for (int i = 0; i < changes; ++i) Change(screen, random);
        if (screen.Row() == 25 && screen.Col() > 80) screen.At(25, 80);
        PrintFrame(screen, renderer.Paint(screen));
    }
    return 0;
}
