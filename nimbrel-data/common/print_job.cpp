#include "nimbrel-data/common/print_job.h"

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "nimbrel-data/common/plain_file.h"
#include "posix/spawn.h"

namespace nimbrel::companion {

namespace {

constexpr const char* kSpooler = "lp";
constexpr const char* kSpoolerOptions = "lpoptions";
constexpr size_t kMostMessage = 4096;                    // of lp's standard error, kept for the message
constexpr size_t kMostOptions = 1 << 16;                 // of lpoptions' standard output
constexpr std::chrono::milliseconds kOptionsWait{5000};  // for lpoptions, which may wait for a scheduler that does
                                                         // not answer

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
    std::cout.flush();  // what this command wrote comes before lp's request id
    std::vector<std::string> argv{kSpooler, "-t", title};
    for (const std::string& option : options) argv.insert(argv.end(), {"-o", option});
    posix::Child lp =
        posix::Spawn(argv, posix::ChildStream::Piped, posix::ChildStream::Inherited, posix::ChildStream::Piped);
    if (lp.pid < 0) {
        outcome.message = "cannot run lp: " + SystemReason(lp.err);
        return outcome;
    }
    const posix::Exchanged exchanged = posix::Exchange(lp, document, kMostMessage);
    const int status = exchanged.status;
    const bool succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    outcome.printed = succeeded && exchanged.taken;
    outcome.message = OneLine(exchanged.errors);
    if (outcome.message.empty() && !succeeded) outcome.message = HowItEnded(status);
    if (outcome.message.empty() && !exchanged.taken) outcome.message = "lp ended before it had read the whole document";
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
    posix::Child lpoptions =
        posix::Spawn(argv, posix::ChildStream::Discarded, posix::ChildStream::Piped, posix::ChildStream::Discarded);
    if (lpoptions.pid < 0) return std::nullopt;
    const posix::Exchanged exchanged =
        posix::Exchange(lpoptions, {}, kMostOptions, std::chrono::steady_clock::now() + kOptionsWait);
    if (exchanged.timedOut || !WIFEXITED(exchanged.status) || WEXITSTATUS(exchanged.status) != 0) return std::nullopt;
    return exchanged.output;
}

}  // namespace nimbrel::companion
