#include "nimbrel-data/site/site_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string_view>

#include "nimbrel-data/common/plain_file.h"
#include "posix/whole_file.h"

namespace nimbrel::companion::site {

namespace {

bool IsPage(std::string_view path) { return path.size() >= 5 && path.substr(path.size() - 5) == ".html"; }

// The temporaries made so far, removed unless they were renamed into their places.
class Temporaries {
public:
    ~Temporaries() {
        for (size_t i = renamed_; i < paths_.size(); ++i) ::unlink(paths_[i].c_str());
    }
    // A new temporary beside `target`, holding `bytes`; what went wrong, or "".
    std::string Make(const std::string& target, std::string_view bytes, mode_t mode) {
        const std::filesystem::path place(target);
        std::string path = (place.parent_path() / ("." + place.filename().string() + ".nimbrel-XXXXXX")).string();
        const int fd = ::mkstemp(path.data());
        if (fd < 0) return target + ": cannot make a file beside it: " + SystemReason(errno);
        paths_.push_back(path);
        std::string problem;
        for (size_t done = 0; done < bytes.size() && problem.empty();) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno != EINTR) problem = target + ": cannot write: " + SystemReason(errno);
            if (n > 0) done += static_cast<size_t>(n);
        }
        if (problem.empty() && ::fchmod(fd, mode) != 0) problem = target + ": cannot write: " + SystemReason(errno);
        ::close(fd);
        return problem;
    }
    // Syncs each temporary to the disk; after every one is written, so that the disk takes them in one go.
    std::string Sync(const std::vector<std::string>& targets) const {
        for (size_t i = 0; i < paths_.size(); ++i) {
            const int fd = ::open(paths_[i].c_str(), O_RDONLY | O_CLOEXEC);
            const bool synced = fd >= 0 && ::fsync(fd) == 0;
            const int err = errno;
            if (fd >= 0) ::close(fd);
            if (!synced) return targets[i] + ": cannot sync: " + SystemReason(err);
        }
        return "";
    }
    // Renames the next temporary over `target`.
    std::string Rename(const std::string& target) {
        if (::rename(paths_[renamed_].c_str(), target.c_str()) != 0)
            return target + ": cannot put it in place: " + SystemReason(errno);
        ++renamed_;
        return "";
    }

private:
    std::vector<std::string> paths_;
    size_t renamed_ = 0;
};

}  // namespace

SiteWriter::SiteWriter(std::string root, bool force) : root_(std::move(root)), force_(force) {}

void SiteWriter::Add(const std::string& path, std::string bytes) {
    const bool page = IsPage(path);
    ++files_;
    pages_ += page ? 1 : 0;
    if (!force_) {
        // Read at most one byte more than the new content: a longer file differs already.
        const PlainFile now = ReadPlainFile(root_ + "/" + path, bytes.size());
        if (now.read && now.bytes == bytes) return;
    }
    changed_.push_back({path, std::move(bytes)});
}

bool SiteWriter::KeepIf(const std::string& path, const std::function<bool(std::string_view bytes)>& upToDate) {
    if (force_) return false;
    constexpr size_t kLargest = 64 << 20;
    const PlainFile now = ReadPlainFile(root_ + "/" + path, kLargest);
    if (!now.read || !upToDate(now.bytes)) return false;
    ++files_;
    pages_ += IsPage(path) ? 1 : 0;
    return true;
}

std::string SiteWriter::Commit() {
    const mode_t mode = 0666 & ~posix::Umask();
    std::vector<std::string> targets;
    std::set<std::string> folders{root_};
    for (const Changed& file : changed_) {
        targets.push_back(root_ + "/" + file.path);
        folders.insert(std::filesystem::path(targets.back()).parent_path().string());
    }
    for (const std::string& folder : folders) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) return folder + ": cannot make the folder: " + error.message();
    }
    Temporaries temporaries;
    for (size_t i = 0; i < changed_.size(); ++i)
        if (std::string problem = temporaries.Make(targets[i], changed_[i].bytes, mode); !problem.empty())
            return problem;
    if (std::string problem = temporaries.Sync(targets); !problem.empty()) return problem;
    for (size_t i = 0; i < changed_.size(); ++i) {
        if (std::string problem = temporaries.Rename(targets[i]); !problem.empty()) return problem;
        ++filesWritten_;
        pagesWritten_ += IsPage(changed_[i].path) ? 1 : 0;
    }
    changed_.clear();
    for (const std::string& folder : folders)
        if (const posix::Status synced = posix::SyncFolder(folder); !synced.Ok())
            return folder + ": " + synced.Message();
    return "";
}

}  // namespace nimbrel::companion::site
