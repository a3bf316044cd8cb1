#include "nimbrel-data/common/plain_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace nimbrel::companion {

namespace {

// Closes its descriptor on every way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

PathKind KindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return PathKind::Plain;
    if (S_ISDIR(mode)) return PathKind::Folder;
    return PathKind::Other;
}

}  // namespace

std::string KindProblem(PathKind kind, std::string_view folderIsNot) {
    return kind == PathKind::Folder ? "is a folder, not a " + std::string(folderIsNot)
                                    : "is not a plain file (a pipe, a socket or a device)";
}

PathKind KindOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return KindOfMode(st.st_mode);
    return errno == ENOENT || errno == ENOTDIR ? PathKind::Missing : PathKind::Other;
}

PlainFile ReadPlainFileInPieces(const std::string& path, size_t limit,
                                const std::function<void(std::string_view)>& piece) {
    PlainFile file;
    const auto tooLarge = [&file, limit] {
        file.tooLarge = true;
        file.problem = "holds more than " + std::to_string(limit) + " bytes";
        return file;
    };
    // Not blocking, so that a pipe in the file's place is opened at once, and then refused.
    Descriptor d{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (d.fd < 0) {
        file.missing = errno == ENOENT;
        file.problem = SystemReason(errno);
        return file;
    }
    struct stat st {};
    if (::fstat(d.fd, &st) != 0) {
        file.problem = SystemReason(errno);
        return file;
    }
    if (const PathKind kind = KindOfMode(st.st_mode); kind != PathKind::Plain) {
        file.problem = KindProblem(kind);
        return file;
    }
    if (st.st_size > 0 && static_cast<unsigned long long>(st.st_size) > limit) return tooLarge();
    char buffer[65536];
    size_t total = 0;
    for (;;) {
        const ssize_t n = ::read(d.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            file.problem = SystemReason(errno);
            return file;
        }
        if (n == 0) break;
        total += static_cast<size_t>(n);
        if (total > limit) return tooLarge();  // it grew while it was read
        piece(std::string_view(buffer, static_cast<size_t>(n)));
    }
    file.read = true;
    return file;
}

PlainFile ReadPlainFile(const std::string& path, size_t limit) {
    std::string bytes;
    PlainFile file = ReadPlainFileInPieces(path, limit, [&bytes](std::string_view piece) { bytes.append(piece); });
    if (file.read) file.bytes = std::move(bytes);
    return file;
}

FolderNames NamesIn(const std::string& folder) {
    FolderNames found;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        found.problem = SystemReason(errno);
        return found;
    }
    while (const dirent* entry = ::readdir(dir)) found.names.emplace_back(entry->d_name);
    ::closedir(dir);
    std::sort(found.names.begin(), found.names.end());
    return found;
}

std::string InFolder(const std::string& folder, const std::string& name) {
    return folder == "." ? name : (std::filesystem::path(folder) / name).string();
}

std::string SystemReason(int err) {
    std::string reason = std::strerror(err);
    if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z' && (reason.size() < 2 || reason[1] > 'Z'))
        reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
    return reason;
}

}  // namespace nimbrel::companion
