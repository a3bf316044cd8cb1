#pragma once
// The keyboard: a queue of keys in the order pressed, read by polling, by single key or by prompted line entry.
//
// Keys are a character or a scan code (key.h). Every wait paints the screen first (the backend gets the model) and
// blocks; nothing here spins.
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/key.h"
#include "console/screen.h"

namespace nimbrel::console {

// Where keys come from: the terminal, or a script in tests.
class KeySource {
public:
    using Arrival = std::chrono::steady_clock::time_point;

    virtual ~KeySource() = default;
    // Shows `screen` as it stands, then waits for the next key: forever when `timeout` is empty, otherwise at most
    // that long (zero: just looks). Returns no key when the time ran out.
    virtual std::optional<Key> NextKey(const Screen& screen, std::optional<std::chrono::milliseconds> timeout) = 0;
    // Shows `screen` as it stands without waiting: before something that may take a while (a sync, a print job).
    virtual void Show(const Screen& screen) = 0;
    // When the key NextKey returned last arrived; keys that arrived together (read at once) share one time.
    virtual Arrival LastArrival() const = 0;
};

enum class Ask { Plain, WithQuestionMark };

class Keyboard {
public:
    static constexpr size_t kMaxLine = 255;
    // Keys refused past kMaxLine that arrive less than this apart are one burst, with one beep.
    static constexpr std::chrono::milliseconds kBurstGap{100};

    Keyboard(Screen& screen, KeySource& source) : screen_(screen), source_(source) {}

    // The waiting key, or none at once when no key is waiting.
    std::optional<Key> Poll();
    // Waits for one key and consumes it (a key-wait loop: "poll until not empty").
    Key WaitKey();
    // Waits for one key, consumes it, returns its character (0 for a key without one); no echo.
    char ReadKey();
    // Waits `seconds`, or until a key is pressed; the key stays queued for the next read.
    void Pause(int seconds);

    // Prompted line entry. The prompt is written at the cursor exactly as given ("? " after it only with
    // Ask::WithQuestionMark); the line is echoed; Enter ends it. Keys past kMaxLine characters are refused, with
    // one beep for each burst of them. A refused line brings "Redo from start" (after "Overflow" when the number
    // is out of range) and the whole entry again; the caller never sees it.
    // Text: blanks around dropped; a leading double quote runs to the next one; an unquoted comma is refused.
    std::string EnterText(std::string_view prompt, Ask ask = Ask::Plain);
    // Whole-number field: rounded halves to even, -32768..32767. An empty line is 0.
    int16_t EnterWhole(std::string_view prompt, Ask ask = Ask::Plain);
    float EnterSingle(std::string_view prompt, Ask ask = Ask::Plain);
    double EnterDouble(std::string_view prompt, Ask ask = Ask::Plain);

private:
    std::string ReadLine(std::string_view prompt, Ask ask);
    template <typename T>
    T EnterNumber(std::string_view prompt, Ask ask);

    Screen& screen_;
    KeySource& source_;
    std::deque<Key> queue_;
};

}  // namespace nimbrel::console
