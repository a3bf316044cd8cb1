#pragma once
// Bytes written whole through the fault seam, however few the system takes at a time.
#include <chrono>
#include <cstdint>
#include <string_view>

namespace nimbrel::posix {

// Writes all of `bytes` to `fd`, at `offset` (pwrite) or, when offset < 0, where the file stands. 0, or the errno
// of the write that failed; a write that takes nothing (a full disk that says so late) is ENOSPC. Safe in a signal
// handler.
int WriteAll(int fd, std::string_view bytes, int64_t offset = -1);

// Writes all of `bytes` to the non-blocking `fd` (a pipe), waiting while it takes nothing until `deadline`: 0,
// ETIMEDOUT when the deadline has passed, or the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes, std::chrono::steady_clock::time_point deadline);

}  // namespace nimbrel::posix
