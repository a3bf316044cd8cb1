#pragma once
// A temporary file beside the file it is to replace (".NAME.nimbrel-XXXXXX" in the same folder, so that a rename
// puts it in place), removed when it goes unless it was renamed into its place. Made through the fault seam; the
// removal is not, as nothing is decided on it.
#include <string>

#include "posix/descriptor.h"

namespace nimbrel::posix {

class TemporaryFile {
public:
    // Makes the file (mode 0600), open for writing; Made() says whether it was.
    explicit TemporaryFile(const std::string& target);
    ~TemporaryFile();
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool Made() const { return made_; }
    Descriptor& Fd() { return fd_; }
    const std::string& Path() const { return path_; }
    // It has been renamed (or linked) into its place: it is not removed.
    void Kept() { kept_ = true; }

private:
    std::string path_;
    Descriptor fd_;
    bool made_ = false;
    bool kept_ = false;
};

}  // namespace nimbrel::posix
