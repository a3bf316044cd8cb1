#include "nimbrel-data/common/print_job.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <vector>

#include "nimbrel-data/common/plain_file.h"

extern char** environ;

namespace nimbrel::companion {

namespace {

constexpr const char* kSpooler = "lp";
constexpr size_t kMostMessage = 4096;  // of lp's standard error, kept for the message

// The two ends of a pipe, each closed on every way out.
class Pipe {
public:
    Pipe() {
        if (::pipe2(ends_, O_CLOEXEC) != 0) ends_[0] = ends_[1] = -1;
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool Made() const { return ends_[0] >= 0; }
    int Read() const { return ends_[0]; }
    int Write() const { return ends_[1]; }
    void CloseRead() { Close(ends_[0]); }
    void CloseWrite() { Close(ends_[1]); }

private:
    static void Close(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    int ends_[2];
};

// SIGPIPE ignored while it lives: a write to an lp that has gone fails with EPIPE instead of ending the command.
class PipeSignalIgnored {
public:
    PipeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &before_);
    }
    ~PipeSignalIgnored() { ::sigaction(SIGPIPE, &before_, nullptr); }
    PipeSignalIgnored(const PipeSignalIgnored&) = delete;
    PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;

private:
    struct sigaction before_ {};
};

// lp started with its standard input and error on the pipes: its pid, or -1 with the reason in `failure`.
pid_t Spawn(const Pipe& input, const Pipe& errors, const std::string& title, int& failure) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.Read(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors.Write(), STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    std::string titleArgument = title;
    std::vector<char*> argv{const_cast<char*>(kSpooler), const_cast<char*>("-t"), titleArgument.data(), nullptr};
    pid_t pid = -1;
    failure = ::posix_spawnp(&pid, kSpooler, &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return failure == 0 ? pid : -1;
}

// Feeds `document` to lp's input while keeping what it writes on its error, until the input is closed and lp has
// closed its error. Returns whether the whole document was taken.
bool Exchange(std::string_view document, Pipe& input, Pipe& errors, std::string& message) {
    ::fcntl(input.Write(), F_SETFL, O_NONBLOCK);
    bool taken = document.empty();
    if (taken) input.CloseWrite();
    while (input.Write() >= 0 || errors.Read() >= 0) {
        pollfd fds[2] = {{errors.Read(), POLLIN, 0}, {input.Write(), POLLOUT, 0}};  // a closed end is passed over
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[1].revents != 0) {
            const ssize_t n = ::write(input.Write(), document.data(), document.size());
            if (n > 0) document.remove_prefix(static_cast<size_t>(n));
            taken = document.empty();
            if (taken || (n < 0 && errno != EAGAIN && errno != EINTR)) input.CloseWrite();  // done, or lp has gone
        }
        if (fds[0].revents != 0) {
            char buffer[1024];
            const ssize_t n = ::read(errors.Read(), buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) errors.CloseRead();  // lp has ended, or closed its error
            if (n > 0 && message.size() < kMostMessage) message.append(buffer, static_cast<size_t>(n));
        }
    }
    return taken;
}

// lp's words on one line: its lines joined by blanks, blanks around them dropped.
std::string OneLine(const std::string& text) {
    std::string line;
    bool blank = false;
    for (char c : text) {
        const bool space = c == '\n' || c == '\r' || c == ' ' || c == '\t';
        if (!space && blank && !line.empty()) line += ' ';
        if (!space) line += c;
        blank = space;
    }
    return line;
}

std::string HowItEnded(int status) {
    if (WIFEXITED(status)) return "lp ended with exit status " + std::to_string(WEXITSTATUS(status));
    return "lp was ended by signal " + std::to_string(WTERMSIG(status));
}

}  // namespace

PrintOutcome PrintDocument(std::string_view document, const std::string& title) {
    PrintOutcome outcome;
    Pipe input, errors;
    if (!input.Made() || !errors.Made()) {
        outcome.message = "cannot run lp: " + SystemReason(errno);
        return outcome;
    }
    std::cout.flush();  // what this command wrote comes before lp's request id
    int failure = 0;
    const pid_t child = Spawn(input, errors, title, failure);
    if (child < 0) {
        outcome.message = "cannot run lp: " + SystemReason(failure);
        return outcome;
    }
    input.CloseRead();
    errors.CloseWrite();
    std::string words;
    bool taken = false;
    {
        PipeSignalIgnored ignored;
        taken = Exchange(document, input, errors, words);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    const bool succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    outcome.printed = succeeded && taken;
    outcome.message = OneLine(words);
    if (outcome.message.empty() && !succeeded) outcome.message = HowItEnded(status);
    if (outcome.message.empty() && !taken) outcome.message = "lp ended before it had read the whole document";
    return outcome;
}

}  // namespace nimbrel::companion
