// The real terminal backend alone, for end-to-end tests of what the program's screens do not show directly:
//   terminal_probe keys       shows each key read as hex on its own row; "q" ends (Finish, status 0)
//   terminal_probe pause      waits 300 ms for a key, shows "timeout" or the key, then reads keys as above
//   terminal_probe terminate  paints, then std::terminate()
//   terminal_probe segv       paints, then a segmentation fault
//   terminal_probe overflow   paints, then overflows the stack
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "platform/terminal.h"

using nimbrel::console::Colour;
using nimbrel::console::Key;
using nimbrel::console::Screen;
using nimbrel::platform::Terminal;

namespace {

// Recurses until the stack runs out.
int Deeper(int depth) {
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    return depth < (1 << 30) ? Deeper(depth + 1) + frame[0] : 0;
}

// A key as the bytes of the DOS form: its character, or 0 and its scan code.
std::string Hex(const Key& key) {
    char digits[8];
    if (key.HasCharacter()) std::snprintf(digits, sizeof digits, "%02x ", static_cast<unsigned char>(key.character));
    else std::snprintf(digits, sizeof digits, "00 %02x ", key.scanCode);
    return digits;
}

int ReadKeys(Terminal& terminal, Screen& screen) {
    for (;;) {
        Key key = *terminal.NextKey(screen, std::nullopt);
        if (key.Is('q')) {
            terminal.Finish(screen);
            return 0;
        }
        screen.Line("key " + Hex(key));
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string_view mode = argc > 1 ? argv[1] : "keys";
    Terminal terminal;
    Screen screen;
    screen.Color(Colour::Blue, Colour::LightGrey);
    screen.Clear();
    screen.Line("probe " + std::string(mode));
    if (mode == "pause") {
        auto key = terminal.NextKey(screen, std::chrono::milliseconds(300));
        screen.Line(key ? "key " + Hex(*key) : "timeout");
    }
    if (mode == "terminate" || mode == "segv" || mode == "overflow") {
        terminal.NextKey(screen, std::chrono::milliseconds(0));
        if (mode == "terminate") std::terminate();
        if (mode == "overflow") return Deeper(0);
        std::raise(SIGSEGV);
    }
    return ReadKeys(terminal, screen);
}
