#pragma once
// The user's terminal as the program's screen and keyboard: raw mode, the screen model painted by difference before
// every wait and whenever the program asks (before a sync or a print job), CP437 drawn as Unicode, keys decoded into
// the keyboard's one- and two-character keys.
//
// Waiting blocks in poll() (an idle program uses no CPU). The frame is drawn at the terminal's top-left; 80 x 24
// shows all of it (row 25 is never written), a smaller terminal shows a one-line notice until it is big enough
// again; meanwhile keys stay queued (a few hundred at most: those typed past that are dropped) and pauses do not
// end. Signals are answered as signals.h says; input that has ended (the terminal hung up) ends the program as
// SIGHUP does.
//
// At start the terminal is asked whether it knows the keyboard enhancement, together with its device attributes,
// which every terminal answers; the question goes out with the first frame, nothing waits for the answers, and they
// are taken as they come with the keys. A terminal that knows it gets "disambiguate escape codes" pushed, so that
// Escape comes as a key of its own and needs no wait; the mode is popped on every way out and pushed again after a
// stop. There Ctrl-C, Ctrl-Z and Ctrl-backslash arrive as keys and do what the terminal driver does with them. A
// terminal that does not answer, answers late (after its device attributes, or a second after asking) or answers
// anything else keeps the legacy keys. While the answer is due, an unfinished sequence (an ESC, say) waits for its
// rest until then, so that an answer split on a slow link is never taken as keys.
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <termios.h>

#include "console/keyboard.h"
#include "console/screen.h"
#include "platform/key_decoder.h"
#include "platform/renderer.h"

namespace nimbrel::platform {

class Terminal : public console::KeySource {
public:
    // Takes over standard input and output (raw mode, autowrap and echo off, bracketed paste on) and clears the
    // terminal. No colour at all when NO_COLOR is set and not empty, else the 24-bit VGA palette when COLORTERM says
    // the terminal takes it; how blanks are erased and rows moved is what the terminfo entry for TERM says
    // (terminfo.h).
    Terminal();
    // Gives the terminal back as it was found, if Finish has not.
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    std::optional<console::Key> NextKey(const console::Screen& screen,
                                        std::optional<std::chrono::milliseconds> timeout) override;
    // Paints the screen now (after a resize or a resume, the whole of it).
    void Show(const console::Screen& screen) override;
    // When the bytes of that key were read.
    Arrival LastArrival() const override { return lastArrival_; }

    // Paints the last frame and gives the terminal back, the frame left visible with the colours reset and the
    // cursor where the model's cursor is (on the next row when that one is not empty), so that the shell prompt
    // follows below it.
    void Finish(const console::Screen& screen);

    // The one-line notice shown while the terminal is smaller than 80 x 24.
    static constexpr std::string_view kTooSmall = "Nimbrel needs a terminal of at least 80 x 24: please enlarge it.";

private:
    enum class Enhancement { NotAsked, Asked, Pushed, Absent };

    // The bytes of the next frame: the screen painted by difference, or the notice of a terminal too small.
    std::string Frame(const console::Screen& screen);
    void Paint(const console::Screen& screen);
    // Answers the signals that came since the last look: a resize measures the terminal again, a resume takes it
    // over again; either way the next paint is a whole one.
    void TakeEvents();
    bool TooSmall() const;
    void MeasureSize();
    void PrepareRestore();
    void Answered(Reply reply);
    bool ActsAsSignal(const console::Key& key) const;
    std::chrono::steady_clock::time_point PendingEnds() const;
    void TakeOver();
    // Writes the bytes whole, after those held back for the next write.
    void Write(std::string_view bytes);
    struct QueuedKey {
        console::Key key;
        Arrival at;  // when its bytes were read
    };

    void ReadInput();
    // Adds keys read at `at` to the queue, dropping those past its bound.
    void Queue(std::vector<console::Key> keys, Arrival at);

    bool tty_ = false;
    termios original_{};
    termios raw_{};
    Renderer renderer_;
    KeyDecoder decoder_;
    std::deque<QueuedKey> keys_;
    std::chrono::steady_clock::time_point lastByte_{};
    Arrival lastArrival_{};
    Enhancement enhancement_ = Enhancement::NotAsked;
    std::chrono::steady_clock::time_point askedAt_{};  // when the question went out
    // Held back for the next write, so that they go out with the next frame and a start writes once: the modes
    // taken at the start or after a stop, and the start's question about the keyboard enhancement.
    bool enterHeld_ = false;
    bool askHeld_ = false;
    int rows_ = console::Screen::kRows;
    int cols_ = console::Screen::kCols;
    bool noticeShown_ = false;
    bool finished_ = false;
};

}  // namespace nimbrel::platform
