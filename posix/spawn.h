#pragma once
// A program run as a child process: found on PATH and started without a shell (each argument is one word of its
// own, whatever it holds), its standard streams this process's own, pipes to this process, or /dev/null; in the
// child SIGPIPE is at its default and no signal is blocked, whatever this process has. Through the fault seam.
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "posix/descriptor.h"

namespace nimbrel::posix {

enum class ChildStream { Inherited, Piped, Discarded };

struct Child {
    pid_t pid = -1;     // -1: it did not start
    int err = 0;        // why it did not start
    Descriptor input;   // a piped standard input: the end this process writes
    Descriptor output;  // a piped standard output: the end this process reads
    Descriptor errors;  // a piped standard error: the end this process reads
};

// Starts `argv[0]` with the arguments `argv`.
Child Spawn(const std::vector<std::string>& argv, ChildStream in, ChildStream out, ChildStream err);

struct Exchanged {
    bool taken = false;  // the child read the whole input (or there was none to give)
    std::string output;  // what it wrote on a piped output and error, up to the most kept
    std::string errors;
    int status = 0;         // its wait status
    bool timedOut = false;  // it kept this process waiting past the deadline, and was ended (SIGKILL)
};
// Feeds `input` to the child's piped input, then closes it, while keeping up to `most` bytes of what it writes on
// its piped output and error, until it has closed them; then waits for it to end. A child that stops reading early
// ends the feeding (SIGPIPE is ignored meanwhile), not this process. With a deadline, a child that has not closed
// them by then is ended.
Exchanged Exchange(Child& child, std::string_view input, size_t most,
                   std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);

// Waits for the child `pid` to end: its wait status, or -1 with errno set.
int WaitFor(pid_t pid);

}  // namespace nimbrel::posix
