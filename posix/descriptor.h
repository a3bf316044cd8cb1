#pragma once
// A file descriptor owned by one object: closed when it goes, moved but never copied; and a file opened as one,
// through the fault seam.
#include <sys/types.h>

namespace nimbrel::posix {

class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Gives the descriptor up without closing it.
    int Release();
    // Closes it now: 0, or the errno of a close that failed (a late write error of a file just written).
    int Close();

private:
    int fd_ = -1;
};

// Opens `path` (open(2) with O_CLOEXEC added) through the fault seam; an invalid descriptor with errno set when it
// fails.
Descriptor Open(const char* path, int flags, mode_t mode = 0);

}  // namespace nimbrel::posix
