#include "posix/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "posix/descriptor.h"
#include "posix/system_call.h"
#include "posix/temporary_file.h"
#include "posix/write_all.h"

namespace nimbrel::posix {

namespace {

// Writes into a device or a pipe as it stands.
Status WriteInPlace(const std::string& path, std::string_view bytes) {
    Descriptor fd = Open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY);
    if (!fd.Valid()) return Failed("cannot open it");
    if (const int err = WriteAll(fd.Get(), bytes)) return Failed("cannot write", err);
    if (const int err = fd.Close()) return Failed("cannot write", err);
    return {};
}

}  // namespace

Status WriteWholeFile(const std::string& given, std::string_view bytes, const NewFile& how) {
    const std::optional<std::string> real = RealPath(given);
    if (!real) return Failed("cannot find the file");
    const std::string& path = *real;
    struct stat st {};
    const bool exists = SystemCall([&] { return ::stat(path.c_str(), &st); }) == 0;
    if (exists && !how.replaces) return Failed("it is there already", EEXIST);
    if (exists && S_ISDIR(st.st_mode)) return Failed("cannot write", EISDIR);
    if (exists && !S_ISREG(st.st_mode)) return WriteInPlace(path, bytes);
    TemporaryFile temporary(path);
    if (!temporary.Made()) return Failed("cannot make a file beside it");
    const mode_t mode = how.mode ? *how.mode : exists ? (st.st_mode & 07777) : (0666 & ~Umask());
    if (const int err = WriteAll(temporary.Fd().Get(), bytes)) return Failed("cannot write", err);
    if (SystemCall([&] { return ::fchmod(temporary.Fd().Get(), mode); }) != 0) return Failed("cannot write");
    if (how.modified) {
        const timespec times[2] = {{0, UTIME_OMIT}, *how.modified};
        if (SystemCall([&] { return ::futimens(temporary.Fd().Get(), times); }) != 0) return Failed("cannot write");
    }
    if (SystemCall([&] { return ::fsync(temporary.Fd().Get()); }) != 0) return Failed("cannot sync");
    if (const int err = temporary.Fd().Close()) return Failed("cannot write", err);
    if (!how.replaces) {
        // Linked, the name is taken only when nothing has it; the temporary name goes with the temporary file.
        if (SystemCall([&] { return ::link(temporary.Path().c_str(), path.c_str()); }) != 0) {
            if (errno == EEXIST) return Failed("it is there already", EEXIST);
            if (errno != EPERM && errno != EOPNOTSUPP) return Failed("cannot put it in place");
        } else {
            return SyncFolder(FolderOf(path));
        }
    }
    if (SystemCall([&] { return ::rename(temporary.Path().c_str(), path.c_str()); }) != 0)
        return Failed("cannot put it in place");
    temporary.Kept();
    return SyncFolder(FolderOf(path));
}

Status SyncFolder(const std::string& path) {
    Descriptor fd = Open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY);
    if (!fd.Valid()) return Failed("cannot open the folder");
    if (SystemCall([&] { return ::fsync(fd.Get()); }) != 0 && errno != EINVAL) return Failed("cannot sync the folder");
    return {};
}

std::optional<std::string> RealPath(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(SystemCall([&] { return ::realpath(path.c_str(), nullptr); }),
                                                     std::free);
    if (real) return std::string(real.get());
    if (errno == ENOENT) return path;
    return std::nullopt;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t Umask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

}  // namespace nimbrel::posix
