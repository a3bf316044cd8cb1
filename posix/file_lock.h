#pragma once
// The lock the program holds on a month file while the month is open in its log: flock, exclusive, never waited
// for. A run that writes a month file holds it too, so that neither overwrites the other's days.
#include <string>

#include "posix/descriptor.h"

namespace nimbrel::posix {

// Takes the lock of the open file `fd` when no other holds it: 0, or errno (EWOULDBLOCK: another holds it).
int LockWithoutWaiting(int fd);

class FileLock {
public:
    // Takes the lock of the plain file at `path` when no other program holds it. A missing file is not locked.
    explicit FileLock(const std::string& path);

    // True when another program holds the lock: the reason it was not had.
    bool HeldElsewhere() const { return elsewhere_; }

private:
    Descriptor fd_;  // and with it the lock
    bool elsewhere_ = false;
};

}  // namespace nimbrel::posix
