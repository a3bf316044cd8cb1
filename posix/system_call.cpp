#include "posix/system_call.h"

#include <atomic>

namespace nimbrel::posix {

namespace {

// The calls made since the seam was last armed (by every thread), and the one that is to fail.
std::atomic<uint64_t> callsMade = 0;
std::atomic<uint64_t> failingCall = 0;
std::atomic<int> failingErrno = 0;

}  // namespace

void FailSystemCall(uint64_t n, int err) {
    callsMade = 0;
    failingCall = n;
    failingErrno = err;
}

uint64_t SystemCallsMade() { return callsMade; }

bool seam::Fails() {
    if (callsMade.fetch_add(1, std::memory_order_relaxed) + 1 != failingCall.load(std::memory_order_relaxed))
        return false;
    errno = failingErrno.load(std::memory_order_relaxed);
    return true;
}

}  // namespace nimbrel::posix
