#pragma once
// Files written whole or not at all: into a temporary file beside the target, synced, then renamed over it and the
// folder synced, so that the target is either as it was or holds every byte, whatever happens on the way.
#include <sys/types.h>

#include <ctime>
#include <string>
#include <string_view>

namespace nimbrel::companion {

// Makes `bytes` the whole of the plain file at `path` (a new one is made with mode 0666 less the umask, an existing
// one keeps its mode; a symbolic link is followed), whose time of change becomes `modified`. What went wrong, or
// an empty string; the file as it was is left in place on failure.
std::string WriteWholeFile(const std::string& path, std::string_view bytes, timespec modified);

// The process's umask, left as it was.
mode_t Umask();

// Syncs the folder at `path`, so that names made or renamed in it are on the disk. What went wrong, or "".
std::string SyncFolder(const std::string& path);

}  // namespace nimbrel::companion
