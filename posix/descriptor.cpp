#include "posix/descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "posix/system_call.h"

namespace nimbrel::posix {

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.Release();
    }
    return *this;
}

int Descriptor::Release() { return std::exchange(fd_, -1); }

int Descriptor::Close() {
    if (fd_ < 0) return 0;
    const int closed = ::close(std::exchange(fd_, -1));
    return closed == 0 || errno == EINTR ? 0 : errno;
}

Descriptor Open(const char* path, int flags, mode_t mode) {
    return Descriptor(SystemCall([&] { return ::open(path, flags | O_CLOEXEC, mode); }));
}

}  // namespace nimbrel::posix
