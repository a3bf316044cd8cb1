#include "platform/terminal.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <utility>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/signals.h"
#include "platform/terminfo.h"

namespace nimbrel::platform {

namespace {

constexpr int kIn = STDIN_FILENO;
constexpr int kOut = STDOUT_FILENO;
constexpr int kLeastRows = console::Screen::kLastScrollRow;  // row 25 is never written
// Keys read but not yet taken: a DOS keyboard buffer held 15, and a few hundred are plenty. While the terminal is
// too small nothing takes them, and those typed past the bound are dropped.
constexpr size_t kMaxQueuedKeys = 256;

// Autowrap off (writing column 80 of the last row must not scroll), bracketed paste on.
constexpr std::string_view kEnter = "\x1b[?7l\x1b[?2004h";
// Colours reset, bracketed paste off, autowrap on; then the cursor shown, which every whole frame has left shown
// already.
constexpr std::string_view kLeaveAfterFrame = "\x1b[0m\x1b[?2004l\x1b[?7h";
constexpr std::string_view kShowCursor = "\x1b[?25h";
// The keyboard enhancement: asked for with device attributes behind it, pushed ("disambiguate escape codes" only)
// and popped.
constexpr std::string_view kAskKeyboard = "\x1b[?u\x1b[c";
constexpr std::string_view kPushKeyboard = "\x1b[>1u";
constexpr std::string_view kPopKeyboard = "\x1b[<u";
// An answer later than this after asking is not trusted.
constexpr std::chrono::seconds kAnswerWait{1};

Palette PaletteFromEnvironment() {
    const char* noColour = std::getenv("NO_COLOR");
    if (noColour && *noColour) return Palette::Attributes;
    const char* colorterm = std::getenv("COLORTERM");
    std::string_view value = colorterm ? colorterm : "";
    return value == "truecolor" || value == "24bit" ? Palette::TrueColor : Palette::Ansi16;
}

Renderer RendererFromEnvironment() {
    TerminalAbilities abilities = ReadTerminfo(std::getenv("TERM"));
    return Renderer(PaletteFromEnvironment(), abilities.erase, abilities.scroll, abilities.shortcuts);
}

termios RawModes(termios t) {
    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    // ISIG stays on: Ctrl-C, Ctrl-Z and Ctrl-\ still signal the program.
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    t.c_cflag |= CS8;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return t;
}

}  // namespace

Terminal::Terminal() : renderer_(RendererFromEnvironment()) {
    tty_ = isatty(kIn) && tcgetattr(kIn, &original_) == 0;
    raw_ = tty_ ? RawModes(original_) : original_;
    MeasureSize();
    InstallSignals(tty_ ? kIn : -1, original_, raw_);
    TakeOver();
    if (tty_ && isatty(kOut)) {
        enhancement_ = Enhancement::Asked;
        askHeld_ = true;
    }
}

Terminal::~Terminal() {
    if (finished_) return;
    RestoreTerminal();
    RemoveSignals();
}

void Terminal::TakeOver() {
    if (tty_) tcsetattr(kIn, TCSADRAIN, &raw_);
    enterHeld_ = true;
    renderer_.Invalidate();
    noticeShown_ = false;
}

void Terminal::MeasureSize() {
    winsize size{};
    if (ioctl(kOut, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows_ = size.ws_row;
        cols_ = size.ws_col;
    }
    PrepareRestore();
}

void Terminal::PrepareRestore() {
    // Given back with the cursor below the frame: on the row after it, on row 25 (never written) when that is the
    // terminal's last, or on a new row scrolled in when the frame fills the terminal.
    std::string below = rows_ > console::Screen::kRows    ? "\x1b[26H"
                        : rows_ == console::Screen::kRows ? "\x1b[25H"
                                                          : "\x1b[" + std::to_string(rows_) + "H\r\n";
    // A frame cut short by a signal may have set a scroll region: it is reset first (which homes the cursor).
    std::string pop(enhancement_ == Enhancement::Pushed ? kPopKeyboard : "");
    SetRestoreText("\x1b[r" + pop + std::string(kLeaveAfterFrame) + std::string(kShowCursor) + below);
}

void Terminal::Answered(Reply reply) {
    if (enhancement_ != Enhancement::Asked) return;  // a late answer is only swallowed
    if (reply == Reply::DeviceAttributes || std::chrono::steady_clock::now() - askedAt_ > kAnswerWait) {
        enhancement_ = Enhancement::Absent;
        return;
    }
    enhancement_ = Enhancement::Pushed;
    PrepareRestore();  // from now on every way out pops the mode
    Write(kPushKeyboard);
}

std::chrono::steady_clock::time_point Terminal::PendingEnds() const {
    auto ends = lastByte_ + KeyDecoder::kEscapeWait;
    // While the terminal's answer is due, an ESC may be the first byte of it: the rest is waited for as long.
    if (enhancement_ == Enhancement::Asked) ends = std::max(ends, askedAt_ + kAnswerWait);
    return ends;
}

bool Terminal::ActsAsSignal(const console::Key& key) const {
    if (enhancement_ != Enhancement::Pushed || !key.HasCharacter() || !(raw_.c_lflag & ISIG)) return false;
    const auto c = static_cast<cc_t>(key.character);
    if (c == _POSIX_VDISABLE) return false;
    int sig = c == raw_.c_cc[VINTR] ? SIGINT : c == raw_.c_cc[VQUIT] ? SIGQUIT : c == raw_.c_cc[VSUSP] ? SIGTSTP : 0;
    if (sig == 0) return false;
    // As the terminal driver does: the signal goes to the foreground process group, ours.
    kill(0, sig);
    return true;
}

void Terminal::Write(std::string_view bytes) {
    std::string withHeld;
    if (enterHeld_ || askHeld_) {
        if (enterHeld_) withHeld = kEnter;
        if (enterHeld_ && enhancement_ == Enhancement::Pushed) withHeld += kPushKeyboard;
        if (askHeld_) withHeld += kAskKeyboard;
        withHeld += bytes;
        bytes = withHeld;
        enterHeld_ = false;
        if (std::exchange(askHeld_, false)) askedAt_ = std::chrono::steady_clock::now();
    }
    if (bytes.empty()) return;
    SignalsHeld held;
    while (!bytes.empty()) {
        ssize_t n = write(kOut, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd out{kOut, POLLOUT, 0};
            poll(&out, 1, -1);
            continue;
        }
        if (n <= 0) return;  // the terminal is gone; its hang-up ends the program at the next read
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

std::string Terminal::Frame(const console::Screen& screen) {
    if (TooSmall()) {
        if (noticeShown_) return {};
        noticeShown_ = true;
        renderer_.Invalidate();
        return "\x1b[0m\x1b[2J\x1b[H" + std::string(kTooSmall.substr(0, cols_));
    }
    noticeShown_ = false;
    return renderer_.Paint(screen, std::min(rows_, console::Screen::kRows));
}

void Terminal::Paint(const console::Screen& screen) { Write(Frame(screen)); }

void Terminal::ReadInput() {
    char buffer[4096];
    // No more bytes than the queue has room keys for, so that a long paste waits in the terminal rather than being
    // dropped; with no room at all the bytes are read and dropped.
    const size_t room = kMaxQueuedKeys - std::min(keys_.size(), kMaxQueuedKeys);
    ssize_t n = read(kIn, buffer, room > 0 ? std::min(room, sizeof buffer) : sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) RestoreAndExit(128 + SIGHUP);  // the input has ended: nobody is there to type
    lastByte_ = std::chrono::steady_clock::now();
    std::vector<console::Key> keys;
    for (console::Key& key : decoder_.Feed(std::string_view(buffer, static_cast<size_t>(n))))
        if (!ActsAsSignal(key)) keys.push_back(std::move(key));
    Queue(std::move(keys), lastByte_);
    for (Reply reply : decoder_.TakeReplies()) Answered(reply);
}

void Terminal::Queue(std::vector<console::Key> keys, Arrival at) {
    for (console::Key& key : keys)
        if (keys_.size() < kMaxQueuedKeys) keys_.push_back({std::move(key), at});
}

void Terminal::TakeEvents() {
    SignalEvents events = TakeSignalEvents();
    if (events.resumed) TakeOver();
    if (events.resized || events.resumed) {
        MeasureSize();
        renderer_.Invalidate();
        noticeShown_ = false;
    }
}

bool Terminal::TooSmall() const { return cols_ < console::Screen::kCols || rows_ < kLeastRows; }

void Terminal::Show(const console::Screen& screen) {
    TakeEvents();
    Paint(screen);
}

std::optional<console::Key> Terminal::NextKey(const console::Screen& screen,
                                              std::optional<std::chrono::milliseconds> timeout) {
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> start;  // read when the program first has to wait, not for a key typed ahead
    for (;;) {
        TakeEvents();
        // While the terminal is too small nothing goes on: keys stay queued and a pause does not end, so that the
        // screen comes back as it was left and no key acts on a screen the user cannot see.
        const bool tooSmall = TooSmall();
        // A key typed ahead is taken without a paint: the screen is painted when the program has to wait, so that
        // a paste or keys typed in a burst cost one frame, not one for every key.
        if (!keys_.empty() && !tooSmall) {
            QueuedKey next = std::move(keys_.front());
            keys_.pop_front();
            lastArrival_ = next.at;
            return std::move(next.key);
        }
        Paint(screen);

        const auto now = Clock::now();
        if (!start) start = now;
        const auto pendingEnds = PendingEnds();
        if (decoder_.Pending() && now >= pendingEnds) {
            Queue(decoder_.Expire(), lastByte_);
            continue;
        }
        int waitMs = -1;
        if (timeout && !tooSmall) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*start + *timeout - now);
            if (left.count() <= 0) {
                // Time is up; bytes already waiting are still taken (an unfinished sequence waits for the next call).
                pollfd in{kIn, POLLIN, 0};
                if (poll(&in, 1, 0) <= 0) return std::nullopt;
                ReadInput();
                if (keys_.empty()) return std::nullopt;
                continue;
            }
            waitMs = static_cast<int>(std::max<int64_t>(left.count(), 0));
        }
        if (decoder_.Pending()) {
            auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(pendingEnds - now);
            int restMs = static_cast<int>(std::max<int64_t>(rest.count(), 1));
            waitMs = waitMs < 0 ? restMs : std::min(waitMs, restMs);
        }
        pollfd fds[2] = {{kIn, POLLIN, 0}, {WakeFd(), POLLIN, 0}};
        int ready = poll(fds, WakeFd() >= 0 ? 2 : 1, waitMs);
        if (ready < 0) continue;  // interrupted by a signal: its work is taken at the top
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))
            ReadInput();  // an end or an error ends the program
    }
}

void Terminal::Finish(const console::Screen& screen) {
    if (finished_) return;
    // The last frame and what gives the terminal back, in one write.
    std::string bytes = Frame(screen);
    if (enhancement_ == Enhancement::Pushed) bytes += kPopKeyboard;
    bytes += kLeaveAfterFrame;
    if (noticeShown_ || screen.Col() != 1) bytes += "\r\n";
    Write(bytes);
    if (tty_) {
        tcflush(kIn, TCIFLUSH);
        tcsetattr(kIn, TCSADRAIN, &original_);
    }
    RemoveSignals();
    finished_ = true;
}

}  // namespace nimbrel::platform
