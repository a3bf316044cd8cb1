#include "nimbrel-data/common/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace nimbrel::companion {

FileLock::FileLock(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd;
        return;
    }
    elsewhere_ = errno == EWOULDBLOCK;
    ::close(fd);
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // and with it the lock
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_), elsewhere_(other.elsewhere_) { other.fd_ = -1; }

}  // namespace nimbrel::companion
