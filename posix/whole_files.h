#pragma once
// A set of files written whole together, each in place of its own: every file is first written into a temporary
// file beside it, then the temporaries are synced together (one flush of the disk for the set, not one a file),
// and only then is each renamed over its file, and the folders synced. A reader sees each file whole, as it was or
// as it is now; a failure before the renames changes no file and leaves no temporary. Unlike a FolderChange the set
// is not made as one: after a failure among the renames some files are new and the rest as they were.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "posix/in_parallel.h"
#include "posix/status.h"

namespace nimbrel::posix {

struct FileToWrite {
    std::string path;  // a symbolic link stays one: the file it leads to is replaced
    std::string_view bytes;
    std::optional<mode_t> mode;  // otherwise that of the file it replaces, or 0666 less the umask
};

struct FilesWritten {
    Status status;
    std::string path;    // the file the failure concerns
    size_t renamed = 0;  // the files put in place, the first ones of the set
};

// Writes `files` (each a path of its own, in folders that are there) whole, together. Anything but a folder at a
// path is replaced by a plain file.
FilesWritten WriteWholeFiles(const std::vector<FileToWrite>& files);

// More files than this are synced together with syncfs.
inline constexpr size_t kMostSyncedOneByOne = 16;

// Syncs the files (or folders) at `paths`, written before: each with an fsync of its own when there are few (one
// that cannot be synced, EINVAL, counts as done), otherwise with one syncfs of each file system they are in. The
// path of the one that could not be synced goes into `failed`.
Status SyncTogether(const std::vector<std::string>& paths, std::string* failed = nullptr);

// The first of a set's files (in the set's order) that could not be written, and why; `index` the set's size and
// `status` Ok when every one was.
struct EachWritten {
    size_t index = 0;
    Status status;
};

// Calls `write(i)` for each of the `count` files of a set to be synced together: on up to `mostThreads` threads when
// there are more than kMostSyncedOneByOne, one after another otherwise. Once one has failed no other is begun.
EachWritten WriteEach(size_t count, const std::function<Status(size_t i)>& write, size_t mostThreads = kMostThreads);

// Starts the disk on the file open at `fd`, written whole, while the others of its set are written: the sync that
// follows waits only for what is left. Only a hint: nothing is decided on it.
void StartWriteback(int fd);

}  // namespace nimbrel::posix
