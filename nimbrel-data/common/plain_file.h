#pragma once
// Files read whole by the subcommands, and only when they are plain files (posix/plain_file.h): a folder, a pipe or
// a device in a file's place is refused without waiting at its open, with a message that says what it is.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "posix/folder_names.h"
#include "posix/plain_file.h"
#include "posix/status.h"

namespace nimbrel::companion {

// What stands at `path`, a symbolic link followed: Missing, Plain, Folder, or Other (a pipe, a socket, a device; a
// path that cannot be looked at).
using PathKind = posix::Kind;
using posix::KindOf;
// Why a folder or something else in a file's place is not read, for a message after its name: "is a folder, not a
// file" (`folderIsNot` instead of "file"), or "is not a plain file (a pipe, a socket or a device)".
std::string KindProblem(PathKind kind, std::string_view folderIsNot = "file");

struct PlainFile {
    bool read = false;      // `bytes` holds the whole file
    bool missing = false;   // there is no such file
    bool tooLarge = false;  // it holds more than the limit
    std::string bytes;
    std::string problem;  // why it was not read, for a message after the file's name: "is a folder, not a file"
};
// Reads the plain file at `path` when it holds at most `limit` bytes.
PlainFile ReadPlainFile(const std::string& path, size_t limit);
// Reads it in pieces, each handed to `piece` in order as it is read, so that a file of any size takes a buffer's
// memory; the PlainFile says how it went and holds no bytes. A file that fails or outgrows `limit` midway has had
// the pieces before given.
PlainFile ReadPlainFileInPieces(const std::string& path, size_t limit,
                                const std::function<void(std::string_view)>& piece);

struct FolderNames {
    std::vector<std::string> names;  // every entry but "." and "..", in byte order
    std::string problem;             // the folder could not be read ("no such file or directory"); no names
};
// The names of the entries of `folder`; nothing is opened or looked at.
FolderNames NamesIn(const std::string& folder);

// `name` in `folder`: the name alone for the current folder ("."), so that messages name files as a user would.
using posix::InFolder;

// The system's reason for `err`, as a message goes on after a file's name: "no such file or directory".
using posix::SystemReason;

}  // namespace nimbrel::companion
