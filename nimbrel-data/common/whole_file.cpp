#include "nimbrel-data/common/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "nimbrel-data/common/plain_file.h"

namespace nimbrel::companion {

namespace {

// A temporary file that is removed unless it was renamed into its place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& beside) {
        const std::filesystem::path target(beside);
        path_ = (target.parent_path() / ("." + target.filename().string() + ".nimbrel-XXXXXX")).string();
        fd_ = ::mkstemp(path_.data());
    }
    ~TemporaryFile() {
        if (fd_ < 0) return;
        ::close(fd_);
        if (!kept_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Fd() const { return fd_; }
    const std::string& Path() const { return path_; }
    void Kept() { kept_ = true; }

private:
    std::string path_;
    int fd_ = -1;
    bool kept_ = false;
};

std::string Failed(const char* what) { return std::string(what) + ": " + SystemReason(errno); }

}  // namespace

std::string WriteWholeFile(const std::string& given, std::string_view bytes, timespec modified) {
    // A symbolic link stays one: the file it leads to is the one replaced.
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(given, error);
    const std::string path = error ? given : real.string();
    TemporaryFile temporary(path);
    if (temporary.Fd() < 0) return Failed("cannot make a file beside it");
    // The mode of the file it replaces, or that of a new file.
    struct stat st {};
    mode_t mode = 0666;
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode &= ~Umask();
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(temporary.Fd(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failed("cannot write");
        done += static_cast<size_t>(n);
    }
    const timespec times[2] = {{0, UTIME_OMIT}, modified};
    if (::fchmod(temporary.Fd(), mode) != 0 || ::futimens(temporary.Fd(), times) != 0) return Failed("cannot write");
    if (::fsync(temporary.Fd()) != 0) return Failed("cannot sync");
    if (::rename(temporary.Path().c_str(), path.c_str()) != 0) return Failed("cannot put it in place");
    temporary.Kept();
    return SyncFolder(std::filesystem::path(path).parent_path().string());
}

mode_t Umask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

std::string SyncFolder(const std::string& path) {
    const int fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failed("cannot open the folder");
    const int synced = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (synced != 0 && err != EINVAL) {
        errno = err;
        return Failed("cannot sync the folder");
    }
    return "";
}

}  // namespace nimbrel::companion
