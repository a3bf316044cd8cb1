#include "posix/folder_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "posix/system_call.h"

namespace nimbrel::posix {

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsFolder(const std::string& path) {
    struct stat st {};
    return SystemCall([&] { return ::stat(path.c_str(), &st); }) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

FolderNames SortedNames(const std::string& folder) {
    FolderNames found;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(
        SystemCall([&] { return ::opendir(folder.empty() ? "." : folder.c_str()); }), ::closedir);
    if (!dir) {
        found.err = errno;
        return found;
    }
    for (;;) {
        // The end of the folder and a failure to read it both give no entry; only a failure sets errno.
        errno = 0;
        const dirent* entry = SystemCall([&] { return ::readdir(dir.get()); });
        if (!entry && errno != 0) return {{}, errno};
        if (!entry) break;
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") found.names.emplace_back(name);
    }
    std::sort(found.names.begin(), found.names.end());
    return found;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

FoundName FindIgnoringCase(const std::string& folder, std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..") return {};
    struct stat st {};
    const std::string exact = InFolder(folder, name);
    if (SystemCall([&] { return ::stat(exact.c_str(), &st); }) == 0) return {std::string(name), 0};
    const CaseBlindNames names(folder);
    return {names.Find(name), names.Err()};
}

CaseBlindNames::CaseBlindNames(const std::string& folder) : folder_(folder) {
    FolderNames listed = SortedNames(folder);
    names_ = std::move(listed.names);
    err_ = listed.err;
}

std::optional<std::string> CaseBlindNames::Find(std::string_view name) const {
    if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..") return std::nullopt;
    if (std::binary_search(names_.begin(), names_.end(), name)) return std::string(name);
    for (const std::string& entry : names_)
        if (SameIgnoringCase(entry, name) && !IsFolder(InFolder(folder_, entry))) return entry;
    return std::nullopt;
}

std::string InFolder(const std::string& folder, std::string_view name) {
    if (folder.empty() || folder == ".") return std::string(name);
    return folder + (folder.back() == '/' ? "" : "/") + std::string(name);
}

}  // namespace nimbrel::posix
