#pragma once
// The lock the program holds on a month file while the month is open in its log: flock, exclusive, never waited
// for. A subcommand that writes a month file holds it too, so that neither overwrites the other's days.
#include <string>

namespace nimbrel::companion {

class FileLock {
public:
    // Takes the lock of the plain file at `path` when no other program holds it. A missing file is not locked.
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    FileLock& operator=(FileLock&&) = delete;

    // True when another program holds the lock: the reason it was not had.
    bool HeldElsewhere() const { return elsewhere_; }

private:
    int fd_ = -1;
    bool elsewhere_ = false;
};

}  // namespace nimbrel::companion
