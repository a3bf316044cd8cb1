#pragma once
// Test helper: a disk that fills up, for this process. While a FileSizeLimit lives, no file it writes may grow past
// the bytes given: a longer write fails with EFBIG ("file too large"), as it would with ENOSPC on a full disk.
#include <sys/resource.h>

#include <csignal>

namespace nimbrel::companion::testing {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, before_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*signal_)(int) = nullptr;
};

}  // namespace nimbrel::companion::testing
