#pragma once
// The fault seam of both programs: every system call of the program's files and of nimbrel-data's writes is made
// through SystemCall (`SystemCall([&] { return ::fsync(fd); })`; close is not, as nothing is decided on its
// result). FailSystemCall(n, err) makes the n-th call from then on fail with errno `err`, unmade; n = 0, none.
// Calls are counted from every thread. Unarmed, a call costs a count and a comparison.
#include <cerrno>
#include <cstdint>
#include <type_traits>

namespace nimbrel::posix {

void FailSystemCall(uint64_t n, int err);
// The calls made since the last FailSystemCall.
uint64_t SystemCallsMade();

namespace seam {
// Counts a call; true (errno set) when it is the one armed to fail.
bool Fails();
}  // namespace seam

// Makes the system call `call`, unless it is the one armed to fail: that one is not made and returns its failure
// (-1, or a null pointer) with errno set.
template <typename Call>
auto SystemCall(Call call) -> decltype(call()) {
    using Result = decltype(call());
    if (seam::Fails()) {
        if constexpr (std::is_pointer_v<Result>) return nullptr;
        else return Result(-1);
    }
    return call();
}

}  // namespace nimbrel::posix
