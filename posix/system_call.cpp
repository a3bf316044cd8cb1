#include "posix/system_call.h"

namespace nimbrel::posix {

namespace {

// The calls made since the seam was last armed, and the one that is to fail.
uint64_t callsMade = 0;
uint64_t failingCall = 0;
int failingErrno = 0;

}  // namespace

void FailSystemCall(uint64_t n, int err) {
    callsMade = 0;
    failingCall = n;
    failingErrno = err;
}

uint64_t SystemCallsMade() { return callsMade; }

bool seam::Fails() {
    if (++callsMade != failingCall) return false;
    errno = failingErrno;
    return true;
}

}  // namespace nimbrel::posix
