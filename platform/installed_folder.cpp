#include "platform/installed_folder.h"

#include <system_error>

namespace nimbrel::platform {

std::filesystem::path InstalledFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !executable.has_parent_path()) return {};
    return (executable.parent_path() / ".." / "share" / "nimbrel").lexically_normal();
}

}  // namespace nimbrel::platform
