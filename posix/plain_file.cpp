#include "posix/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "posix/system_call.h"

namespace nimbrel::posix {

namespace {

Kind KindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return Kind::Plain;
    if (S_ISDIR(mode)) return Kind::Folder;
    return Kind::Other;
}

}  // namespace

Kind KindOf(const std::string& path) {
    struct stat st {};
    if (SystemCall([&] { return ::stat(path.c_str(), &st); }) == 0) return KindOfMode(st.st_mode);
    return errno == ENOENT || errno == ENOTDIR ? Kind::Missing : Kind::Other;
}

Presence PresenceOf(const std::string& path) {
    struct stat st {};
    if (SystemCall([&] { return ::lstat(path.c_str(), &st); }) == 0) return Presence::There;
    return errno == ENOENT || errno == ENOTDIR ? Presence::Missing : Presence::Unknown;
}

OpenedFile OpenPlainFile(const std::string& path) {
    OpenedFile file;
    // Not blocking, so that a pipe in the file's place is opened at once, and then refused.
    file.fd = Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (!file.fd.Valid()) {
        file.err = errno;
        file.kind = errno == ENOENT ? Kind::Missing : Kind::Other;
        return file;
    }
    struct stat st {};
    if (SystemCall([&] { return ::fstat(file.fd.Get(), &st); }) != 0) {
        file.err = errno;
        file.kind = Kind::Other;
        file.fd.Close();
        return file;
    }
    file.kind = KindOfMode(st.st_mode);
    if (file.kind != Kind::Plain) {
        file.fd.Close();
        return file;
    }
    file.size = static_cast<uint64_t>(st.st_size);
    file.modified = st.st_mtim;
    return file;
}

ssize_t ReadSome(int fd, char* buffer, size_t count) {
    for (;;) {
        const ssize_t n = SystemCall([&] { return ::read(fd, buffer, count); });
        if (n >= 0 || errno != EINTR) return n;
    }
}

namespace {

// The plain file at `path` opened for reading when it holds at most `limit` bytes; otherwise closed, and `read` says
// why.
OpenedFile OpenWithin(const std::string& path, size_t limit, FileRead& read) {
    OpenedFile file = OpenPlainFile(path);
    read.kind = file.kind;
    read.err = file.err;
    if (file.fd.Valid() && file.size > limit) {
        read.err = EFBIG;
        file.fd.Close();
    }
    return file;
}

}  // namespace

FileRead ReadPlainFileInPieces(const std::string& path, size_t limit,
                               const std::function<void(std::string_view)>& piece) {
    FileRead read;
    const OpenedFile file = OpenWithin(path, limit, read);
    if (!file.fd.Valid()) return read;
    char buffer[65536];
    for (size_t total = 0;;) {
        const ssize_t n = ReadSome(file.fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            read.err = errno;
            return read;
        }
        if (n == 0) return read;
        total += static_cast<size_t>(n);
        if (total > limit) {  // it grew while it was read
            read.err = EFBIG;
            return read;
        }
        piece(std::string_view(buffer, static_cast<size_t>(n)));
    }
}

FileRead ReadPlainFile(const std::string& path, size_t limit) {
    FileRead read;
    const OpenedFile file = OpenWithin(path, limit, read);
    if (!file.fd.Valid()) return read;
    // Read straight into room for the size it has, and a byte more, so that the read that finds its end (or finds
    // that it grew) needs no room of its own; a file that grows while it is read gets more, up to the limit.
    const size_t most = std::min(limit, SIZE_MAX - 1) + 1;
    std::string bytes(static_cast<size_t>(file.size) + 1, '\0');
    size_t total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total > limit) {
                read.err = EFBIG;
                return read;
            }
            bytes.resize(std::min(most, std::max<size_t>(2 * total, 65536)));
        }
        const ssize_t n = ReadSome(file.fd.Get(), bytes.data() + total, bytes.size() - total);
        if (n < 0) {
            read.err = errno;
            return read;
        }
        if (n == 0) break;
        total += static_cast<size_t>(n);
    }
    if (total > limit) {
        read.err = EFBIG;
        return read;
    }
    bytes.resize(total);
    read.bytes = std::move(bytes);
    return read;
}

}  // namespace nimbrel::posix
