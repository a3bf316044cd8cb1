#include "nimbrel-data/common/print_job.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "nimbrel-data/common/plain_file.h"

extern char** environ;

namespace nimbrel::companion {

namespace {

constexpr const char* kSpooler = "lp";
constexpr const char* kSpoolerOptions = "lpoptions";
constexpr size_t kMostMessage = 4096;     // of lp's standard error, kept for the message
constexpr size_t kMostOptions = 1 << 16;  // of lpoptions' standard output
constexpr int kOptionsWaitMs = 5000;      // for lpoptions, which may wait for a scheduler that does not answer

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

// The one place a program is started: `argv` (its name found on PATH, without a shell), its standard input, output
// and error on the descriptors given (this command's own for -1). Its pid, or -1 with the reason in `failure`.
pid_t Spawn(const std::vector<std::string>& argv, int input, int output, int errors, int& failure) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0) posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    if (output >= 0) posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    if (errors >= 0) posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    std::vector<std::string> words = argv;
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    pid_t pid = -1;
    failure = ::posix_spawnp(&pid, pointers[0], &actions, &attributes, pointers.data(), environ);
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

PrintOutcome PrintDocument(std::string_view document, const std::string& title,
                           const std::vector<std::string>& options) {
    PrintOutcome outcome;
    Pipe input, errors;
    if (!input.Made() || !errors.Made()) {
        outcome.message = "cannot run lp: " + SystemReason(errno);
        return outcome;
    }
    std::cout.flush();  // what this command wrote comes before lp's request id
    int failure = 0;
    std::vector<std::string> argv{kSpooler, "-t", title};
    for (const std::string& option : options) argv.insert(argv.end(), {"-o", option});
    const pid_t child = Spawn(argv, input.Read(), -1, errors.Write(), failure);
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

std::optional<std::string> DestinationOptions() {
    std::vector<std::string> argv{kSpoolerOptions};
    for (const char* variable : {"LPDEST", "PRINTER"}) {
        const char* destination = std::getenv(variable);
        if (destination == nullptr || *destination == '\0') continue;
        argv.insert(argv.end(), {"-p", destination});
        break;
    }
    Pipe output;
    if (!output.Made()) return std::nullopt;
    const int quiet = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    int failure = 0;
    const pid_t child = Spawn(argv, quiet, output.Write(), quiet, failure);
    if (quiet >= 0) ::close(quiet);
    output.CloseWrite();
    if (child < 0) return std::nullopt;
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kOptionsWaitMs);
    bool ended = false;
    while (!ended) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd fd{output.Read(), POLLIN, 0};
        const int ready = left.count() > 0 ? ::poll(&fd, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;  // it keeps us waiting: it is ended below
        char buffer[4096];
        const ssize_t n = ::read(output.Read(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n > 0 && text.size() < kMostOptions) text.append(buffer, static_cast<size_t>(n));
        ended = n <= 0;
    }
    if (!ended) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

}  // namespace nimbrel::companion
