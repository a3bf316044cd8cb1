#include "nimbrel-data/common/plain_file.h"

#include <cerrno>

namespace nimbrel::companion {

std::string KindProblem(PathKind kind, std::string_view folderIsNot) {
    return kind == PathKind::Folder ? "is a folder, not a " + std::string(folderIsNot)
                                    : "is not a plain file (a pipe, a socket or a device)";
}

PlainFile ReadPlainFile(const std::string& path, size_t limit) {
    PlainFile file;
    posix::FileRead read = posix::ReadPlainFile(path, limit);
    file.read = read.Read();
    file.missing = read.kind == PathKind::Missing;
    file.tooLarge = read.kind == PathKind::Plain && read.err == EFBIG;
    if (file.read) file.bytes = std::move(read.bytes);
    else if (file.tooLarge) file.problem = "holds more than " + std::to_string(limit) + " bytes";
    else if (read.err != 0) file.problem = SystemReason(read.err);
    else file.problem = KindProblem(read.kind);
    return file;
}

FolderNames NamesIn(const std::string& folder) {
    posix::FolderNames listed = posix::SortedNames(folder);
    if (listed.err != 0) return {{}, SystemReason(listed.err)};
    return {std::move(listed.names), ""};
}

}  // namespace nimbrel::companion
