#include "posix/shared_object.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>

#include "posix/system_call.h"

namespace nimbrel::posix {

SharedSymbol LoadSymbol(const std::string& path, const char* name) {
    if (path.empty() || path.front() != '/') return {nullptr, path + ": not an absolute path"};
    void* object = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (object == nullptr) return {nullptr, dlerror()};
    dlerror();  // a symbol may be null: only dlerror tells a failure
    void* address = dlsym(object, name);
    if (const char* problem = dlerror()) return {nullptr, problem};
    if (address == nullptr) return {nullptr, path + ": " + name + " is null"};
    return {address, {}};
}

std::string ExecutableFolder() {
    char target[PATH_MAX];
    const ssize_t length = SystemCall([&] { return ::readlink("/proc/self/exe", target, sizeof target); });
    if (length <= 0 || static_cast<size_t>(length) >= sizeof target) {
        if (length > 0) errno = ENAMETOOLONG;
        return {};
    }
    std::string folder(target, static_cast<size_t>(length));
    folder.erase(folder.find_last_of('/') == 0 ? 1 : folder.find_last_of('/'));
    return folder;
}

}  // namespace nimbrel::posix
