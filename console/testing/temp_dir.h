#pragma once
// A fresh temporary folder for a test, removed with all it holds when the test is done (read-only files too).
#include <filesystem>

namespace nimbrel::console::testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace nimbrel::console::testing
