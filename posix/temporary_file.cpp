#include "posix/temporary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "posix/system_call.h"

namespace nimbrel::posix {

TemporaryFile::TemporaryFile(const std::string& target) {
    const size_t slash = target.find_last_of('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    path_ = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + "." + name + ".nimbrel-XXXXXX";
    fd_ = Descriptor(SystemCall([&] { return ::mkostemp(path_.data(), O_CLOEXEC); }));
    made_ = fd_.Valid();
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(std::move(other.fd_)),
      made_(std::exchange(other.made_, false)),
      kept_(other.kept_) {}

TemporaryFile::~TemporaryFile() {
    fd_.Close();
    if (made_ && !kept_) ::unlink(path_.c_str());
}

}  // namespace nimbrel::posix
