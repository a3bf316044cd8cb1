#include "nimbrel-data/common/plain_file.h"

#include <cerrno>
#include <utility>

namespace nimbrel::companion {

std::string KindProblem(PathKind kind, std::string_view folderIsNot) {
    return kind == PathKind::Folder ? "is a folder, not a " + std::string(folderIsNot)
                                    : "is not a plain file (a pipe, a socket or a device)";
}

namespace {

// A posix read as the companion tells it.
PlainFile Told(const posix::FileRead& read, size_t limit) {
    PlainFile file;
    file.read = read.Read();
    file.missing = read.kind == PathKind::Missing;
    file.tooLarge = read.kind == PathKind::Plain && read.err == EFBIG;
    if (file.tooLarge) file.problem = "holds more than " + std::to_string(limit) + " bytes";
    else if (read.err != 0) file.problem = SystemReason(read.err);
    else if (!file.read) file.problem = KindProblem(read.kind);
    return file;
}

}  // namespace

PlainFile ReadPlainFileInPieces(const std::string& path, size_t limit,
                                const std::function<void(std::string_view)>& piece) {
    return Told(posix::ReadPlainFileInPieces(path, limit, piece), limit);
}

PlainFile ReadPlainFile(const std::string& path, size_t limit) {
    posix::FileRead read = posix::ReadPlainFile(path, limit);
    PlainFile file = Told(read, limit);
    if (file.read) file.bytes = std::move(read.bytes);
    return file;
}

FolderNames NamesIn(const std::string& folder) {
    posix::FolderNames listed = posix::SortedNames(folder);
    if (listed.err != 0) return {{}, SystemReason(listed.err)};
    return {std::move(listed.names), ""};
}

}  // namespace nimbrel::companion
