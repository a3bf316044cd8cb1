#pragma once
// Files read only when they are plain files: a folder, a pipe or a device in a file's place is refused without
// waiting at its open (a FIFO without a writer never holds the program). Through the fault seam.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "posix/descriptor.h"

namespace nimbrel::posix {

enum class Kind { Missing, Plain, Folder, Other };
// What stands at `path`, a symbolic link followed: nothing, a plain file, a folder, or something else (a pipe, a
// socket, a device). A path that cannot be looked at (no permission) counts as Other.
Kind KindOf(const std::string& path);

enum class Presence { Missing, There, Unknown };
// Whether anything stands at `path` (a link not followed: a link that leads nowhere is there); Unknown, with errno
// set, when it cannot be looked at.
Presence PresenceOf(const std::string& path);

struct OpenedFile {
    Descriptor fd;  // open for reading when `kind` is Plain
    Kind kind = Kind::Missing;
    int err = 0;  // why it was not opened, when it was not there or could not be
    uint64_t size = 0;
    timespec modified{};
};
// Opens the file at `path` for reading, when it is a plain file.
OpenedFile OpenPlainFile(const std::string& path);

struct FileRead {
    Kind kind = Kind::Missing;  // Plain when it was read, or found too large
    int err = 0;                // why it was not read; EFBIG when it holds more than the limit
    std::string bytes;          // the whole file, when it was read
    bool Read() const { return kind == Kind::Plain && err == 0; }
};
// Reads the plain file at `path` whole, when it holds at most `limit` bytes.
FileRead ReadPlainFile(const std::string& path, size_t limit);
// Reads it in pieces, each handed to `piece` in order as it is read, so that a file of any size takes a buffer's
// memory; the FileRead says how it went and holds no bytes. A file that fails or outgrows `limit` midway has had the
// pieces before given.
FileRead ReadPlainFileInPieces(const std::string& path, size_t limit,
                               const std::function<void(std::string_view)>& piece);

// Reads from `fd` up to `count` bytes into `buffer`, retrying an interrupted read: the bytes read (0 at the end),
// or -1 with errno set.
ssize_t ReadSome(int fd, char* buffer, size_t count);

}  // namespace nimbrel::posix
