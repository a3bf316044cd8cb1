#pragma once
// The signals the terminal program answers, and the way back to the user's terminal from anywhere.
//
// SIGINT, SIGTERM, SIGHUP and SIGQUIT give the terminal back and end the program with status 128 + signal (the
// kernel closes the open files; every write the program made is already whole on disk). SIGTSTP gives the terminal
// back and stops; SIGCONT takes raw mode again and asks for a full repaint, and so does a stop that the kernel
// discards (no shell doing job control). SIGWINCH asks for a repaint at the new size. A crash (std::terminate,
// SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT; a stack overflow too, as those handlers run on a stack of their own)
// gives the terminal back before the process dies. SIGPIPE is ignored. The handlers only use async-signal-safe
// calls; what needs more work is left for the waiting loop, woken through WakeFd(). A program that ends by exit()
// while they are installed gives the terminal back too.
#include <string_view>

#include <csignal>

#include <termios.h>

namespace nimbrel::platform {

struct SignalEvents {
    bool resized = false;
    bool resumed = false;
};

// Installs the handlers. `original` and `raw` are the terminal modes to give back and to take again; `tty` is the
// terminal's descriptor, or -1 when there is none.
void InstallSignals(int tty, const termios& original, const termios& raw);
// Puts the handlers back as they were found.
void RemoveSignals();
// The text written when the terminal is given back (colours reset, cursor shown below the frame, modes undone).
void SetRestoreText(std::string_view text);
// Readable when a signal left work for the waiting loop.
int WakeFd();
// What the signals asked since the last call; clears the requests and empties the wake pipe.
SignalEvents TakeSignalEvents();
// Gives the terminal back now: the restore text, the original modes, unread input dropped. Async-signal-safe.
void RestoreTerminal();
// Gives the terminal back and ends the process with `status` (no destructors run).
[[noreturn]] void RestoreAndExit(int status);

// Holds back SIGTSTP, SIGCONT and SIGWINCH for its lifetime (they are answered when it ends), so that a frame being
// written is not cut by a stop. The signals that end the program are never held: a write that blocks for good
// (nobody reading the terminal) must not keep them out.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t old_;
};

}  // namespace nimbrel::platform
