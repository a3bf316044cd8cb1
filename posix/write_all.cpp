#include "posix/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "posix/system_call.h"

namespace nimbrel::posix {

namespace {

using Deadline = std::chrono::steady_clock::time_point;

int MsLeft(Deadline deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<int64_t>(left.count(), 0, 1 << 30));
}

int Write(int fd, std::string_view bytes, int64_t offset, std::optional<Deadline> deadline) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = SystemCall([&] {
            return offset < 0 ? ::write(fd, bytes.data() + done, bytes.size() - done)
                              : ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                         static_cast<off_t>(offset + static_cast<int64_t>(done)));
        });
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN && deadline) {
            pollfd out{fd, POLLOUT, 0};
            if (::poll(&out, 1, MsLeft(*deadline)) == 0) return ETIMEDOUT;
            continue;
        }
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        done += static_cast<size_t>(n);
    }
    return 0;
}

}  // namespace

int WriteAll(int fd, std::string_view bytes, int64_t offset) { return Write(fd, bytes, offset, std::nullopt); }

int WriteAll(int fd, std::string_view bytes, Deadline deadline) { return Write(fd, bytes, -1, deadline); }

}  // namespace nimbrel::posix
