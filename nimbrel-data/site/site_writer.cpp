#include "nimbrel-data/site/site_writer.h"

#include <sys/types.h>

#include <filesystem>
#include <set>
#include <string_view>

#include "nimbrel-data/common/plain_file.h"
#include "posix/whole_file.h"
#include "posix/whole_files.h"

namespace nimbrel::companion::site {

namespace {

bool IsPage(std::string_view path) { return path.size() >= 5 && path.substr(path.size() - 5) == ".html"; }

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
    std::set<std::string> folders;
    std::vector<posix::FileToWrite> files;
    const mode_t mode = 0666 & ~posix::Umask();
    for (const Changed& file : changed_) {
        files.push_back({root_ + "/" + file.path, file.bytes, mode});
        folders.insert(posix::FolderOf(files.back().path));
    }
    for (const std::string& folder : folders) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) return folder + ": cannot make the folder: " + error.message();
    }
    const posix::FilesWritten written = posix::WriteWholeFiles(files);
    for (size_t i = 0; i < written.renamed; ++i) {
        ++filesWritten_;
        pagesWritten_ += IsPage(changed_[i].path) ? 1 : 0;
    }
    changed_.clear();
    if (!written.status.Ok()) return written.path + ": " + written.status.Message();
    return "";
}

}  // namespace nimbrel::companion::site
