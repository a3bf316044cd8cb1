#include "nimbrel-data/common/print_job.h"

#include <sys/wait.h>

#include <iostream>

#include "nimbrel-data/common/plain_file.h"
#include "posix/spawn.h"

namespace nimbrel::companion {

namespace {

constexpr size_t kMostMessage = 4096;  // of lp's standard error, kept for the message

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
    std::cout.flush();  // what this command wrote comes before lp's request id
    posix::Child lp = posix::Spawn({"lp", "-t", title}, posix::ChildStream::Piped, posix::ChildStream::Inherited,
                                   posix::ChildStream::Piped);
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
    if (outcome.message.empty() && !exchanged.taken)
        outcome.message = "lp ended before it had read the whole document";
    return outcome;
}

}  // namespace nimbrel::companion
