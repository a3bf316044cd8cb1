// Prints a seeded run of random screen-model frames as JSON lines, each with the bytes the renderer paints for it
// and what the terminal must then show; renderer_replay.py feeds the bytes to a terminal emulator and compares.
//   paint_frames SEED FRAMES
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "shell/console/cp437.h"
#include "shell/console/platform/renderer.h"
#include "shell/console/screen.h"

using nimbrel::shell::Screen;
using namespace nimbrel::shell;
using namespace nimbrel::shell::platform;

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

// One random change of the model: writing anywhere (control bytes included), colours, scrolling, clearing.
void Change(Screen& screen, std::mt19937& random) {
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    switch (pick(10)) {
        case 0: screen.Color(pick(32), pick(8)); break;
        case 1: screen.At(1 + pick(25), 1 + pick(80)); break;
        case 2: screen.LineEnd(); break;
        case 3: if (pick(8) == 0) screen.Clear(); break;
        case 4: screen.Beep(); break;
        default: {
            std::string text;
            int length = 1 + pick(pick(4) == 0 ? 200 : 12);
            for (int i = 0; i < length; ++i) text += static_cast<char>(pick(3) == 0 ? pick(256) : 'a' + pick(26));
            screen.Put(text);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    std::mt19937 random(static_cast<unsigned>(std::atoi(argv[1])));
    int frames = std::atoi(argv[2]);
    Screen screen;
    Renderer renderer(Palette::TrueColor);
    for (int f = 0; f < frames; ++f) {
        int changes = static_cast<int>(random() % 6);
        for (int i = 0; i < changes; ++i) Change(screen, random);
        if (screen.Row() == 25 && screen.Col() > 80) screen.At(25, 80);
        std::string out = renderer.Paint(screen);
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
    return 0;
}
