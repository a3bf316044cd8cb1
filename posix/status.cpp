#include "posix/status.h"

#include <cstring>
#include <utility>

namespace nimbrel::posix {

std::string Status::Message() const {
    if (Ok()) return {};
    return step + ": " + (reason.empty() ? SystemReason(err) : reason);
}

Status Failed(std::string step, int err) { return Status{err == 0 ? EIO : err, std::move(step), {}}; }

Status Refused(std::string step, std::string reason) { return Status{EINVAL, std::move(step), std::move(reason)}; }

std::string SystemReason(int err) {
    std::string reason = std::strerror(err);
    if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z' && (reason.size() < 2 || reason[1] > 'Z'))
        reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
    return reason;
}

}  // namespace nimbrel::posix
