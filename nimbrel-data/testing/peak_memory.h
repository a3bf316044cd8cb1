#pragma once
// Test helper: how much the peak memory of a piece of work rises, measured in a child process of its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

namespace nimbrel::companion::testing {

// The megabytes by which `work`, run in a child process, raised the child's peak resident memory; 254 when `work`
// says it failed (by ending the child with that status itself), 255 when the child did not end normally.
inline long PeakMegabytesOf(const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);
        work();
        ::getrusage(RUSAGE_SELF, &after);
        ::_exit(static_cast<int>(std::min<long>((after.ru_maxrss - before.ru_maxrss) / 1024, 250)));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

}  // namespace nimbrel::companion::testing
