#include "posix/whole_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>
#include <set>

#include "posix/descriptor.h"
#include "posix/in_parallel.h"
#include "posix/system_call.h"
#include "posix/temporary_file.h"
#include "posix/whole_file.h"
#include "posix/write_all.h"

namespace nimbrel::posix {

namespace {

// The path a file is written at (the file a link leads to), and its mode; a status when it cannot be.
Status Target(const FileToWrite& file, mode_t umask, std::string& path, mode_t& mode) {
    path = file.path;
    struct stat st {};
    bool exists = SystemCall([&] { return ::lstat(path.c_str(), &st); }) == 0;
    if (!exists && errno != ENOENT) return Failed("cannot look at the file");
    if (exists && S_ISLNK(st.st_mode)) {
        const std::optional<std::string> real = RealPath(path);
        if (!real) return Failed("cannot find the file");
        path = *real;
        exists = SystemCall([&] { return ::stat(path.c_str(), &st); }) == 0;
        if (!exists && errno != ENOENT) return Failed("cannot look at the file");
    }
    if (exists && S_ISDIR(st.st_mode)) return Failed("cannot write", EISDIR);
    mode = file.mode ? *file.mode : exists && S_ISREG(st.st_mode) ? (st.st_mode & 07777) : (0666 & ~umask);
    return {};
}

// A file of the set in its temporary, written and closed; the status says why not.
struct Staged {
    std::optional<TemporaryFile> temporary;
    std::string target;
    Status status;
};

void Stage(const FileToWrite& file, mode_t umask, bool early, Staged& staged) {
    mode_t mode = 0;
    if (staged.status = Target(file, umask, staged.target, mode); !staged.status.Ok()) return;
    TemporaryFile& temporary = staged.temporary.emplace(staged.target);
    const int fd = temporary.Fd().Get();
    if (!temporary.Made()) staged.status = Failed("cannot make a file beside it");
    else if (const int err = WriteAll(fd, file.bytes)) staged.status = Failed("cannot write", err);
    else if (SystemCall([&] { return ::fchmod(fd, mode); }) != 0) staged.status = Failed("cannot write");
    if (!staged.status.Ok()) return;
    if (early) StartWriteback(fd);
    if (const int err = temporary.Fd().Close()) staged.status = Failed("cannot write", err);
}

}  // namespace

FilesWritten WriteWholeFiles(const std::vector<FileToWrite>& files) {
    FilesWritten written;
    auto fail = [&](const std::string& path, Status status) {
        written.path = path;
        written.status = std::move(status);
        return written;
    };
    const mode_t umask = Umask();
    const bool many = files.size() > kMostSyncedOneByOne;
    std::vector<Staged> staged(files.size());
    const EachWritten each = WriteEach(files.size(), [&](size_t i) {
        Stage(files[i], umask, many, staged[i]);
        return staged[i].status;
    });
    if (!each.status.Ok()) return fail(files[each.index].path, each.status);

    std::vector<std::string> paths;
    for (const Staged& s : staged)
        if (s.temporary) paths.push_back(s.temporary->Path());
    std::string unsynced;
    if (Status synced = SyncTogether(paths, &unsynced); !synced.Ok()) {
        for (size_t i = 0; i < staged.size(); ++i)
            if (staged[i].temporary->Path() == unsynced) return fail(files[i].path, synced);
        return fail(unsynced, synced);  // a folder of them
    }
    std::set<std::string> folders;
    for (size_t i = 0; i < files.size(); ++i) {
        TemporaryFile& temporary = *staged[i].temporary;
        if (SystemCall([&] { return ::rename(temporary.Path().c_str(), staged[i].target.c_str()); }) != 0)
            return fail(files[i].path, Failed("cannot put it in place"));
        temporary.Kept();
        ++written.renamed;
        folders.insert(FolderOf(staged[i].target));
    }
    // The folders, for the new names in them.
    std::string folder;
    if (Status synced = SyncTogether({folders.begin(), folders.end()}, &folder); !synced.Ok())
        return fail(folder, Failed("cannot sync the folder", synced.err));
    return written;
}

EachWritten WriteEach(size_t count, const std::function<Status(size_t i)>& write, size_t mostThreads) {
    // A few files one after another; many on several threads, which the file system takes in parallel.
    std::vector<Status> statuses(count);
    std::atomic<bool> failed = false;
    auto one = [&](size_t i) {
        if (failed) return;  // nothing more is written
        statuses[i] = write(i);
        if (!statuses[i].Ok()) failed = true;
    };
    if (count > kMostSyncedOneByOne) InParallel(count, one, mostThreads);
    else
        for (size_t i = 0; i < count && !failed; ++i) one(i);
    for (size_t i = 0; i < count; ++i)
        if (!statuses[i].Ok()) return {i, statuses[i]};
    return {count, {}};
}

void StartWriteback(int fd) { ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE); }

Status SyncTogether(const std::vector<std::string>& paths, std::string* failed) {
    auto fail = [&](const std::string& path, Status status) {
        if (failed) *failed = path;
        return status;
    };
    if (paths.size() <= kMostSyncedOneByOne) {
        for (const std::string& path : paths) {
            const Descriptor fd = Open(path.c_str(), O_RDONLY);
            if (!fd.Valid()) return fail(path, Failed("cannot sync"));
            // What cannot be synced (a file system that syncs no folder) counts as done.
            if (SystemCall([&] { return ::fsync(fd.Get()); }) != 0 && errno != EINVAL)
                return fail(path, Failed("cannot sync"));
        }
        return {};
    }
    // One syncfs for each file system: the first folder of each.
    std::set<std::string> folders;
    for (const std::string& path : paths) folders.insert(FolderOf(path));
    std::set<dev_t> synced;
    for (const std::string& folder : folders) {
        const Descriptor fd = Open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        struct stat st {};
        if (!fd.Valid() || SystemCall([&] { return ::fstat(fd.Get(), &st); }) != 0)
            return fail(folder, Failed("cannot sync"));
        if (!synced.insert(st.st_dev).second) continue;
        if (SystemCall([&] { return ::syncfs(fd.Get()); }) != 0) return fail(folder, Failed("cannot sync"));
    }
    return {};
}

}  // namespace nimbrel::posix
