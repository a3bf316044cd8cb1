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

#include "shell/console/platform/terminal.h"

using nimbrel::shell::Key;
using nimbrel::shell::Screen;
using nimbrel::shell::platform::Terminal;

namespace {

// Recurses until the stack runs out.
int Deeper(int depth) {
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    return depth < (1 << 30) ? Deeper(depth + 1) + frame[0] : 0;
}

std::string Hex(const Key& key) {
    std::string out;
    char digits[4];
    for (unsigned char c : key) {
        std::snprintf(digits, sizeof digits, "%02x ", c);
        out += digits;
    }
    return out;
}

int ReadKeys(Terminal& terminal, Screen& screen) {
    for (;;) {
        Key key = *terminal.NextKey(screen, std::nullopt);
        if (key == "q") {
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
    screen.Color(1, 7);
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
