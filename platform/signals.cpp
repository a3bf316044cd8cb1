#include "platform/signals.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <fcntl.h>
#include <unistd.h>

#include "posix/write_all.h"

namespace nimbrel::platform {

namespace {

// Everything a handler reads lives here, set up before the handlers are installed.
struct Saved {
    int tty = -1;
    termios original{};
    termios raw{};
    char restore[128] = {};
    size_t restoreLength = 0;
    int wake[2] = {-1, -1};
    volatile sig_atomic_t installed = 0;
    volatile sig_atomic_t resized = 0;
    volatile sig_atomic_t resumed = 0;
    volatile sig_atomic_t woken = 0;  // a byte may be in the wake pipe
    std::terminate_handler previousTerminate = nullptr;
};
Saved saved;

constexpr int kEnding[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kCrashes[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kOthers[] = {SIGTSTP, SIGCONT, SIGWINCH, SIGPIPE};

struct sigaction previous[NSIG];

void Wake() {
    char byte = 1;
    if (saved.wake[1] >= 0) (void)!write(saved.wake[1], &byte, 1);  // a full pipe is already awake
    // After the byte: a look that finds the flag set finds the byte too, or has drained it already.
    saved.woken = 1;
}

void OnEnding(int sig) { RestoreAndExit(128 + sig); }

void OnCrash(int sig) {
    RestoreTerminal();
    signal(sig, SIG_DFL);
    raise(sig);
}

// Raw mode again, and a full repaint asked of the waiting loop.
void TakeBack() {
    if (saved.tty >= 0) tcsetattr(saved.tty, TCSADRAIN, &saved.raw);
    saved.resumed = 1;
    Wake();
}

void OnStop(int) {
    int savedErrno = errno;
    RestoreTerminal();
    signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);
    // Running again. After a stop, SIGCONT has taken the terminal back already; but where no shell does job control
    // (the program leads its own session, as under tmux, xterm -e or ssh) the kernel discards the stop of the
    // orphaned process group, and nothing else would.
    TakeBack();
    struct sigaction again {};
    again.sa_handler = OnStop;
    sigemptyset(&again.sa_mask);
    again.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &again, nullptr);
    errno = savedErrno;
}

void OnContinue(int) {
    int savedErrno = errno;
    TakeBack();
    errno = savedErrno;
}

void OnResize(int) {
    int savedErrno = errno;
    saved.resized = 1;
    Wake();
    errno = savedErrno;
}

void OnTerminate() {
    RestoreTerminal();
    if (saved.previousTerminate) saved.previousTerminate();
    std::abort();
}

void Install(int sig, void (*handler)(int), int flags = 0) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | flags;
    sigaction(sig, &action, &previous[sig]);
}

// The crash handlers run on a stack of their own, so that a stack overflow still gives the terminal back.
void UseOwnStack() {
    static char crashStack[64 * 1024];
    stack_t own{};
    own.ss_sp = crashStack;
    own.ss_size = sizeof crashStack;
    sigaltstack(&own, nullptr);
}

void RestoreAtExit() {
    if (saved.installed) RestoreTerminal();
}

void BlockAll(sigset_t& old) {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &old);
}

}  // namespace

void InstallSignals(int tty, const termios& original, const termios& raw) {
    sigset_t old;
    BlockAll(old);
    saved.tty = tty;
    saved.original = original;
    saved.raw = raw;
    if (saved.wake[0] < 0 && pipe2(saved.wake, O_CLOEXEC | O_NONBLOCK) != 0) saved.wake[0] = saved.wake[1] = -1;
    for (int sig : kEnding) Install(sig, OnEnding);
    UseOwnStack();
    for (int sig : kCrashes) Install(sig, OnCrash, SA_ONSTACK);
    Install(SIGTSTP, OnStop);
    Install(SIGCONT, OnContinue);
    Install(SIGWINCH, OnResize);
    Install(SIGPIPE, SIG_IGN);
    saved.previousTerminate = std::set_terminate(OnTerminate);
    static bool atExit = std::atexit(RestoreAtExit) == 0;
    (void)atExit;
    saved.installed = 1;
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

void RemoveSignals() {
    if (!saved.installed) return;
    sigset_t old;
    BlockAll(old);
    for (int sig : kEnding) sigaction(sig, &previous[sig], nullptr);
    for (int sig : kCrashes) sigaction(sig, &previous[sig], nullptr);
    for (int sig : kOthers) sigaction(sig, &previous[sig], nullptr);
    std::set_terminate(saved.previousTerminate);
    saved.installed = 0;
    saved.tty = -1;
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

void SetRestoreText(std::string_view text) {
    sigset_t old;
    BlockAll(old);
    saved.restoreLength = std::min(text.size(), sizeof saved.restore);
    std::memcpy(saved.restore, text.data(), saved.restoreLength);
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

int WakeFd() { return saved.wake[0]; }

SignalEvents TakeSignalEvents() {
    // The pipe is read only after a signal wrote to it, not at every key. A signal that comes after the flag is
    // cleared leaves its byte for the next look.
    char drain[64];
    if (saved.woken && saved.wake[0] >= 0) {
        saved.woken = 0;
        while (read(saved.wake[0], drain, sizeof drain) > 0) {}
    }
    SignalEvents events;
    events.resized = saved.resized;
    events.resumed = saved.resumed;
    saved.resized = 0;
    saved.resumed = 0;
    return events;
}

void RestoreTerminal() {
    int savedErrno = errno;
    static_cast<void>(posix::WriteAll(STDOUT_FILENO, std::string_view(saved.restore, saved.restoreLength)));
    if (saved.tty >= 0) {
        tcflush(saved.tty, TCIFLUSH);
        tcsetattr(saved.tty, TCSADRAIN, &saved.original);
    }
    errno = savedErrno;
}

SignalsHeld::SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int sig : {SIGTSTP, SIGCONT, SIGWINCH}) sigaddset(&held, sig);
    sigprocmask(SIG_BLOCK, &held, &old_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

void RestoreAndExit(int status) {
    RestoreTerminal();
    _exit(status);
}

}  // namespace nimbrel::platform
