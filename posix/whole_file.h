#pragma once
// Files written whole or not at all: into a temporary file beside the target, synced, then renamed over it and the
// folder synced, so that the target is either as it was or holds every byte, whatever happens on the way.
#include <sys/types.h>

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "posix/status.h"

namespace nimbrel::posix {

// How a file is made.
struct NewFile {
    std::optional<mode_t> mode;        // its mode; otherwise that of the file it replaces, or 0666 less the umask
    std::optional<timespec> modified;  // its time of change; otherwise the time it is written
    bool replaces = true;              // false: a file at the path is never replaced (EEXIST), even one made meanwhile
};

// Makes `bytes` the whole of the file at `path`. A symbolic link stays one: the file it leads to is replaced. A
// device or a pipe at `path` (/dev/full, a FIFO with a reader) is written into as it is, without waiting for a
// reader. On failure the file as it was is left in place, and no temporary file. A file that must not replace one
// is linked into its place instead of renamed (renamed where the file system has no links).
Status WriteWholeFile(const std::string& path, std::string_view bytes, const NewFile& how = {});

// Syncs the folder at `path` ("" is the current one), so that names made or renamed in it are on the disk. A file
// system that cannot sync a folder (EINVAL) counts as done.
Status SyncFolder(const std::string& path);

// The path `path` leads to, every symbolic link followed; `path` itself where nothing is found (a missing file, a
// link that leads nowhere); nothing, with errno set, when it cannot be looked at.
std::optional<std::string> RealPath(const std::string& path);

// The folder part of `path`: "." for a name alone.
std::string FolderOf(const std::string& path);

// The process's umask, left as it was.
mode_t Umask();

}  // namespace nimbrel::posix
