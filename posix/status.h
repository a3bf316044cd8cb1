#pragma once
// How a step of the seam's work went: done, or the step that failed and the system's reason.
#include <cerrno>
#include <string>

namespace nimbrel::posix {

struct Status {
    int err = 0;         // the errno of the failure; 0 when it went well
    std::string step;    // what could not be done, as a message says it: "cannot sync", "cannot put it in place"
    std::string reason;  // why, when it is not the system's reason for `err`

    bool Ok() const { return err == 0; }
    // "cannot sync: no space left on device"; empty when it went well.
    std::string Message() const;
};

// The step `step` failed with `err` (errno when not given).
Status Failed(std::string step, int err = errno);
// The step `step` failed for `reason`, not for the system (a file that changed while it was copied).
Status Refused(std::string step, std::string reason);

// The system's reason for `err`, as a message goes on after a file's name: "no such file or directory".
std::string SystemReason(int err);

}  // namespace nimbrel::posix
