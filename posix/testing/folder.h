#pragma once
// What the seam's tests share: a folder of its own, with its files read back, and a file's mode.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace nimbrel::posix::testing {

namespace fs = std::filesystem;

// A folder of its own for a test, removed afterwards.
class Folder {
public:
    // In the temporary folder, or in memory (/dev/shm, where a sync costs nothing) when asked and there is one.
    explicit Folder(bool inMemory = false) {
        const fs::path base =
            inMemory && fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "nimbrel-posix-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    std::string Path(const std::string& name = {}) const { return name.empty() ? path_ : path_ + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ostringstream bytes;
        bytes << std::ifstream(Path(name), std::ios::binary).rdbuf();
        return bytes.str();
    }
    // Every entry, hidden ones too, with the contents of the plain files ("/" for a folder).
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(path_)) {
            const std::string name = entry.path().lexically_relative(path_).string();
            entries[name] = entry.is_directory() && !entry.is_symlink() ? "/" : Read(name);
        }
        return entries;
    }

private:
    std::string path_;
};

inline mode_t ModeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

}  // namespace nimbrel::posix::testing
