#include "console/files.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "posix/file_lock.h"
#include "posix/folder_names.h"
#include "posix/system_call.h"
#include "posix/write_all.h"

namespace nimbrel::console {

using posix::SystemCall;
using posix::WriteAll;

struct Files::OpenFile {
    explicit OpenFile(int descriptor) : fd(descriptor) {}
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int fd = -1;
    FileMode mode = FileMode::Input;
    std::string input;  // Input: the whole file, read at open
    size_t pos = 0;
};

namespace {

constexpr off_t kMaxInputBytes = 16 << 20;

bool ValidName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos &&
           name != "." && name != "..";
}

bool PathExists(const std::filesystem::path& path) {
    struct stat st {};
    return SystemCall([&] { return ::stat(path.c_str(), &st); }) == 0;
}

}  // namespace

Files::Files(FailureSink& sink, std::filesystem::path dir, std::function<void()> beforeSync,
             std::filesystem::path installed)
    : sink_(sink), dir_(std::move(dir)), beforeSync_(std::move(beforeSync)), installed_(std::move(installed)) {}
Files::~Files() = default;

bool Files::Exists(std::string_view name) const { return ValidName(name) && PathExists(dir_ / std::string(name)); }

std::optional<std::string> Files::FindIgnoringCase(std::string_view name, std::source_location where) {
    if (!ValidName(name)) return std::nullopt;
    posix::FoundName found = posix::FindIgnoringCase(dir_.string(), name);
    if (found.err != 0) sink_.Raise(CodeForErrno(found.err), where);
    return found.name;
}

void Files::Open(int number, std::string_view name, FileMode mode, std::source_location where) {
    if (open_.count(number)) return sink_.Raise(FailureCode::FileAlreadyOpen, where);
    if (!ValidName(name)) return sink_.Raise(FailureCode::BadFileName, where);
    OpenPath(number, dir_ / std::string(name), mode, where);
}

void Files::OpenDelivered(int number, std::string_view name, std::source_location where) {
    const std::optional<std::string> here = FindIgnoringCase(name, where);
    if (!here && !installed_.empty() && ValidName(name) && !IsOpen(number)) {
        const std::filesystem::path installed = installed_ / std::string(name);
        if (PathExists(installed)) return OpenPath(number, installed, FileMode::Input, where);
    }
    Open(number, here.value_or(std::string(name)), FileMode::Input, where);
}

void Files::OpenPath(int number, const std::filesystem::path& path, FileMode mode, const std::source_location& where) {
    // Not blocking, so that a pipe put in a file's place cannot hold the program at its open.
    int flags = O_CLOEXEC | O_NONBLOCK;
    switch (mode) {
        case FileMode::Input: flags |= O_RDONLY; break;
        case FileMode::Append: flags |= O_WRONLY | O_APPEND | O_CREAT; break;
        case FileMode::Record: flags |= O_RDWR | O_CREAT; break;
    }
    const bool created = mode != FileMode::Input && !PathExists(path);
    if (created && beforeSync_) beforeSync_();
    int fd = SystemCall([&] { return ::open(path.c_str(), flags, 0666); });
    if (fd < 0) return sink_.Raise(CodeForErrno(errno), where);
    auto file = std::make_unique<OpenFile>(fd);
    if (created) {
        // A new file's name is on the disk too, before anything is written into it. A directory that may be
        // written but not read cannot be synced and still takes the file; a sync that fails is reported.
        const std::filesystem::path dir = path.parent_path();
        int dirFd = SystemCall([&] { return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
        if (dirFd >= 0) {
            const int synced = SystemCall([&] { return ::fsync(dirFd); });
            const int err = errno;
            ::close(dirFd);
            if (synced != 0 && err != EINVAL) return sink_.Raise(CodeForErrno(err), where);
        }
    }
    file->mode = mode;
    struct stat st {};
    if (SystemCall([&] { return ::fstat(fd, &st); }) != 0) return sink_.Raise(CodeForErrno(errno), where);
    // Only a plain file, never a pipe or a device: /dev/null in a month's place would take days and keep none.
    if (!S_ISREG(st.st_mode)) return sink_.Raise(FailureCode::PathFileAccess, where);
    // A record file is held by one program at a time: a second one on the same month would overwrite its days.
    // The lock never waits, and goes with the file's closing.
    if (mode == FileMode::Record)
        if (const int err = posix::LockWithoutWaiting(fd)) return sink_.Raise(CodeForErrno(err), where);
    if (mode == FileMode::Input) {
        // Text files are read whole, when they are of a sensible size.
        if (st.st_size > kMaxInputBytes) return sink_.Raise(FailureCode::OutOfMemory, where);
        char buf[8192];
        for (;;) {
            ssize_t n = SystemCall([&] { return ::read(fd, buf, sizeof buf); });
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return sink_.Raise(CodeForErrno(errno), where);
            if (n == 0) break;
            file->input.append(buf, static_cast<size_t>(n));
            if (file->input.size() > static_cast<size_t>(kMaxInputBytes))
                return sink_.Raise(FailureCode::OutOfMemory, where);
        }
    }
    open_[number] = std::move(file);
}

bool Files::IsOpen(int number) const { return open_.count(number) != 0; }

void Files::Close(int number) { open_.erase(number); }

void Files::CloseAll() { open_.clear(); }

Files::OpenFile* Files::Get(int number, const std::source_location& where) {
    auto it = open_.find(number);
    if (it == open_.end()) {
        sink_.Raise(FailureCode::BadFileNumber, where);
        return nullptr;
    }
    return it->second.get();
}

bool Files::AtEnd(int number, std::source_location where) {
    OpenFile* file = Get(number, where);
    if (!file) return true;
    if (file->mode != FileMode::Input) return true;
    return file->pos >= file->input.size();
}

char Files::ReadChar(int number, std::source_location where) {
    OpenFile* file = Get(number, where);
    if (!file) return 0;
    if (file->mode != FileMode::Input || file->pos >= file->input.size()) {
        sink_.Raise(FailureCode::InputPastEnd, where);
        return 0;
    }
    return file->input[file->pos++];
}

std::optional<char> Files::PeekChar(int number, std::source_location where) {
    OpenFile* file = Get(number, where);
    if (!file || file->mode != FileMode::Input || file->pos >= file->input.size()) return std::nullopt;
    return file->input[file->pos];
}

std::string Files::ReadLine(int number, std::source_location where) {
    OpenFile* file = Get(number, where);
    if (!file) return {};
    if (file->mode != FileMode::Input || file->pos >= file->input.size()) {
        sink_.Raise(FailureCode::InputPastEnd, where);
        return {};
    }
    // A line ends at CR LF, at LF alone or at CR alone.
    const std::string& input = file->input;
    size_t end = input.find_first_of("\r\n", file->pos);
    if (end == std::string::npos) end = input.size();
    std::string line = input.substr(file->pos, end - file->pos);
    file->pos = input.compare(end, 2, "\r\n") == 0 ? end + 2 : std::min(end + 1, input.size());
    return line;
}

std::string Files::ReadRest(int number, std::source_location where) {
    OpenFile* file = Get(number, where);
    if (!file || file->mode != FileMode::Input) return {};
    return file->input.substr(std::exchange(file->pos, file->input.size()));
}

void Files::WriteText(int number, std::string_view bytes, std::source_location where) {
    OpenFile* file = Get(number, where);
    if (!file) return;
    if (file->mode != FileMode::Append) return sink_.Raise(FailureCode::BadFileNumber, where);
    if (beforeSync_) beforeSync_();
    // Whole or not at all: a line cut short by a full disk would spoil every later reading of the file.
    const off_t before = SystemCall([&] { return ::lseek(file->fd, 0, SEEK_END); });
    if (int err = WriteAll(file->fd, bytes, -1)) {
        if (before >= 0 && SystemCall([&] { return ::ftruncate(file->fd, before); }) == 0)
            SystemCall([&] { return ::fsync(file->fd); });
        return sink_.Raise(CodeForErrno(err), where);
    }
    if (SystemCall([&] { return ::fsync(file->fd); }) != 0 && errno != EINVAL)
        return sink_.Raise(CodeForErrno(errno), where);
}

int64_t Files::Length(int number, std::source_location where) {
    OpenFile* file = Get(number, where);
    if (!file) return 0;
    struct stat st {};
    if (SystemCall([&] { return ::fstat(file->fd, &st); }) != 0) {
        sink_.Raise(CodeForErrno(errno), where);
        return 0;
    }
    return static_cast<int64_t>(st.st_size);
}

std::string Files::ReadAt(int number, int64_t offset, size_t count, std::source_location where) {
    OpenFile* file = Get(number, where);
    if (!file) return {};
    std::string bytes(count, '\0');
    size_t done = 0;
    while (done < count) {
        ssize_t n = SystemCall([&] {
            return ::pread(file->fd, bytes.data() + done, count - done,
                           static_cast<off_t>(offset + static_cast<int64_t>(done)));
        });
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            sink_.Raise(CodeForErrno(errno), where);
            return {};
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

void Files::WriteAt(int number, int64_t offset, std::string_view bytes, std::source_location where) {
    OpenFile* file = Get(number, where);
    if (!file) return;
    if (file->mode != FileMode::Record) return sink_.Raise(FailureCode::BadFileNumber, where);
    if (offset < 0) return sink_.Raise(FailureCode::BadRecordNumber, where);
    if (beforeSync_) beforeSync_();
    if (int err = WriteAll(file->fd, bytes, offset)) return sink_.Raise(CodeForErrno(err), where);
    if (SystemCall([&] { return ::fsync(file->fd); }) != 0 && errno != EINVAL)
        return sink_.Raise(CodeForErrno(errno), where);
}

std::vector<DirEntry> Files::List(std::source_location where) {
    std::vector<DirEntry> entries;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(SystemCall([&] { return ::opendir(dir_.c_str()); }), ::closedir);
    if (!dir) {
        sink_.Raise(CodeForErrno(errno), where);
        return entries;
    }
    for (;;) {
        // The end of the directory and a failure to read it both give no entry; only a failure sets errno.
        errno = 0;
        const dirent* entry = SystemCall([&] { return ::readdir(dir.get()); });
        if (!entry && errno != 0) {
            sink_.Raise(CodeForErrno(errno), where);
            return {};
        }
        if (!entry) break;
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        bool directory = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat st {};
            const std::string path = (dir_ / name).string();
            directory = SystemCall([&] { return ::stat(path.c_str(), &st); }) == 0 && S_ISDIR(st.st_mode);
        }
        entries.push_back(DirEntry{std::move(name), directory});
    }
    return entries;
}

uint64_t Files::FreeBytes(std::source_location where) {
    struct statvfs fs {};
    if (SystemCall([&] { return ::statvfs(dir_.c_str(), &fs); }) != 0) {
        sink_.Raise(CodeForErrno(errno), where);
        return 0;
    }
    return static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize;
}

}  // namespace nimbrel::console
