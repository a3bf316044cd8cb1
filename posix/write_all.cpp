#include "posix/write_all.h"

#include <unistd.h>

#include <cerrno>

#include "posix/system_call.h"

namespace nimbrel::posix {

int WriteAll(int fd, std::string_view bytes, int64_t offset) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = SystemCall([&] {
            return offset < 0 ? ::write(fd, bytes.data() + done, bytes.size() - done)
                              : ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                         static_cast<off_t>(offset + static_cast<int64_t>(done)));
        });
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        done += static_cast<size_t>(n);
    }
    return 0;
}

}  // namespace nimbrel::posix
