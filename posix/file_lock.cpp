#include "posix/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <utility>

#include "posix/system_call.h"

namespace nimbrel::posix {

int LockWithoutWaiting(int fd) {
    return SystemCall([&] { return ::flock(fd, LOCK_EX | LOCK_NB); }) == 0 ? 0 : errno;
}

FileLock::FileLock(const std::string& path) {
    Descriptor fd = Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (!fd.Valid()) return;
    const int err = LockWithoutWaiting(fd.Get());
    if (err == 0) fd_ = std::move(fd);
    elsewhere_ = err == EWOULDBLOCK;
}

}  // namespace nimbrel::posix
