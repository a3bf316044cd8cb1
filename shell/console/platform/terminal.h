#pragma once
// The user's terminal as the program's screen and keyboard: raw mode, the screen model painted by difference before
// every wait, CP437 drawn as Unicode, keys decoded into the keyboard's one- and two-character keys.
#include <chrono>
#include <optional>

#include "shell/console/keyboard.h"
#include "shell/console/screen.h"

namespace nimbrel::shell::platform {

class Terminal : public KeySource {
public:
    // Takes over standard input and output (raw mode, autowrap and echo off) and clears the terminal.
    Terminal();
    // Gives the terminal back as it was found.
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    std::optional<Key> NextKey(const Screen& screen, std::optional<std::chrono::milliseconds> timeout) override;

    // Paints the last frame and gives the terminal back, the frame left visible and the cursor where the model's
    // cursor is, so that the shell prompt follows below it.
    void Finish(const Screen& screen);
};

}  // namespace nimbrel::shell::platform
