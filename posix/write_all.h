#pragma once
// Bytes written whole through the fault seam, however few the system takes at a time.
#include <cstdint>
#include <string_view>

namespace nimbrel::posix {

// Writes all of `bytes` to `fd`, at `offset` (pwrite) or, when offset < 0, where the file stands. 0, or the errno
// of the write that failed; a write that takes nothing (a full disk that says so late) is ENOSPC.
int WriteAll(int fd, std::string_view bytes, int64_t offset = -1);

}  // namespace nimbrel::posix
