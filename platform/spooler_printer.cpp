#include "platform/spooler_printer.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "console/cp437.h"
#include "posix/spawn.h"
#include "posix/write_all.h"

namespace nimbrel::platform {

namespace {

constexpr const char* kSpooler = "lp";

// True when an executable `name` is in one of the folders of PATH.
bool OnPath(const char* name) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/bin:/bin";
    while (true) {
        size_t colon = folders.find(':');
        std::string folder(folders.substr(0, colon));
        std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        struct stat info {};
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return true;
        if (colon == std::string_view::npos) return false;
        folders.remove_prefix(colon + 1);
    }
}

using Deadline = std::chrono::steady_clock::time_point;

int MsLeft(Deadline deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<int64_t>(left.count(), 0));
}

// Writes all of `bytes` to the job's input (non-blocking): 0, 25 when the spooler has gone, 24 when it takes no
// more before the deadline.
console::FailureCode Feed(int fd, std::string_view bytes, Deadline deadline) {
    const int err = posix::WriteAll(fd, bytes, deadline);
    if (err == ETIMEDOUT) return console::FailureCode::DeviceTimeout;
    return err == 0 ? console::FailureCode::None : console::FailureCode::DeviceFault;
}

// Waits for the spooler to end until the deadline; stops it when it has not. Its exit status, or nullopt.
std::optional<int> Reap(pid_t child, Deadline deadline) {
    // Readable once the spooler has ended, so that the wait blocks; a kernel without it is asked every 10 ms.
    const int ends = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    std::optional<int> reaped;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) {
            reaped = status;
            break;
        }
        if (done < 0 && errno != EINTR) {
            reaped = 0;  // not ours to wait for any more
            break;
        }
        const int left = MsLeft(deadline);
        if (left == 0) {
            kill(child, SIGKILL);
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
            break;
        }
        if (ends >= 0) {
            pollfd ended{ends, POLLIN, 0};
            poll(&ended, 1, left);
        } else {
            usleep(10 * 1000);
        }
    }
    if (ends >= 0) close(ends);
    return reaped;
}

}  // namespace

SpoolerPrinter::SpoolerPrinter(std::chrono::milliseconds answerTime) : answerTime_(answerTime) {
    signal(SIGPIPE, SIG_IGN);
}

SpoolerPrinter::~SpoolerPrinter() { static_cast<void>(EndJob()); }  // nobody is left to hear how it ended

console::FailureCode SpoolerPrinter::StartJob(std::string_view title) {
    static_cast<void>(EndJob());  // never two jobs at once: a job left open is ended, however it ends
    if (!OnPath(kSpooler)) return console::FailureCode::DeviceUnavailable;
    // The title is one argument of its own: no shell sees it, and it is shown as its glyphs, never as control bytes.
    std::string shownTitle;
    for (char c : title) shownTitle += console::Glyph(static_cast<uint8_t>(c));
    std::vector<std::string> argv = {kSpooler};
    if (!title.empty()) argv.insert(argv.end(), {"-t", shownTitle});
    posix::Child lp =
        posix::Spawn(argv, posix::ChildStream::Piped, posix::ChildStream::Discarded, posix::ChildStream::Discarded);
    if (lp.pid < 0) return console::FailureCode::DeviceUnavailable;
    child_ = lp.pid;
    input_ = lp.input.Release();
    fcntl(input_, F_SETFL, O_NONBLOCK);
    return console::FailureCode::None;
}

console::FailureCode SpoolerPrinter::PrintLine(std::string_view line) {
    if (input_ < 0) return console::FailureCode::DeviceFault;  // no job open
    std::string bytes;
    for (char c : line) bytes += console::Glyph(static_cast<uint8_t>(c));
    bytes += "\r\n";
    int status = 0;
    bool gone = waitpid(child_, &status, WNOHANG) == child_;
    if (gone) child_ = -1;
    console::FailureCode code =
        gone ? console::FailureCode::DeviceFault : Feed(input_, bytes, Deadline::clock::now() + answerTime_);
    if (code == console::FailureCode::DeviceTimeout) kill(child_, SIGKILL);
    if (code != console::FailureCode::None) static_cast<void>(Finish());  // the line's failure is the one reported
    return code;
}

console::FailureCode SpoolerPrinter::Finish() {
    // An lp that has ended before its input, leaving some of the job unread, has broken the job off.
    int status = 0;
    const bool ended = child_ >= 0 && waitpid(child_, &status, WNOHANG) == child_;
    int unread = 0;
    const bool brokenOff = ended && ioctl(input_, FIONREAD, &unread) == 0 && unread > 0;
    close(input_);
    input_ = -1;
    if (child_ < 0) return console::FailureCode::DeviceFault;
    std::optional<int> reaped = ended ? std::optional<int>(status) : Reap(child_, Deadline::clock::now() + answerTime_);
    child_ = -1;
    if (!reaped) return console::FailureCode::DeviceTimeout;
    return !brokenOff && WIFEXITED(*reaped) && WEXITSTATUS(*reaped) == 0 ? console::FailureCode::None
                                                                         : console::FailureCode::DeviceFault;
}

console::FailureCode SpoolerPrinter::EndJob() { return input_ >= 0 ? Finish() : console::FailureCode::None; }

}  // namespace nimbrel::platform
