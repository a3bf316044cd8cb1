#include "nimbrel-data/common/plain_file.h"

#include <cerrno>
#include <utility>

namespace nimbrel::companion {

std::string KindProblem(PathKind kind, std::string_view folderIsNot) {
    return kind == PathKind::Folder ? "is a folder, not a " + std::string(folderIsNot)
                                    : "is not a plain file (a pipe, a socket or a device)";
}

PlainFile ReadPlainFileInPieces(const std::string& path, size_t limit,
                                const std::function<void(std::string_view)>& piece) {
    PlainFile file;
    const posix::FileRead read = posix::ReadPlainFileInPieces(path, limit, piece);
    file.read = read.Read();
    file.missing = read.kind == PathKind::Missing;
    file.tooLarge = read.kind == PathKind::Plain && read.err == EFBIG;
    if (file.tooLarge) file.problem = "holds more than " + std::to_string(limit) + " bytes";
    else if (read.err != 0) file.problem = SystemReason(read.err);
    else if (!file.read) file.problem = KindProblem(read.kind);
    return file;
}

PlainFile ReadPlainFile(const std::string& path, size_t limit) {
    std::string bytes;
    PlainFile file = ReadPlainFileInPieces(path, limit, [&bytes](std::string_view piece) { bytes.append(piece); });
    if (file.read) file.bytes = std::move(bytes);
    return file;
}

FolderNames NamesIn(const std::string& folder) {
    posix::FolderNames listed = posix::SortedNames(folder);
    if (listed.err != 0) return {{}, SystemReason(listed.err)};
    return {std::move(listed.names), ""};
}

}  // namespace nimbrel::companion
