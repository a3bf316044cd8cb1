#include "console/failure.h"

#include <cerrno>
#include <cmath>
#include <ostream>
#include <string_view>

#include "console/number_format.h"

namespace nimbrel::console {

FailureCode CodeForErrno(int err) {
    switch (err) {
        case ENOENT: return FailureCode::FileNotFound;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return FailureCode::DiskFull;  // no more room for this file, whatever the limit
        case EROFS:
        case EACCES:
        case EPERM: return FailureCode::PermissionDenied;
        case EIO: return FailureCode::DeviceIo;
        case ENOTDIR: return FailureCode::PathNotFound;
        case ENAMETOOLONG: return FailureCode::BadFileName;
        case ENOMEM: return FailureCode::OutOfMemory;
        default: return FailureCode::PathFileAccess;
    }
}

std::ostream& operator<<(std::ostream& out, FailureCode code) { return out << Number(code); }

int LocationNumber(const std::source_location& where) {
    // A number per source file (FNV-1a of its base name, 900 groups, none shared by two of the program's files)
    // followed by four digits of the line: stable from run to run.
    std::string_view file = where.file_name();
    if (auto slash = file.find_last_of('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
    uint32_t hash = 2166136261u;
    for (unsigned char c : file) hash = (hash ^ c) * 16777619u;
    return static_cast<int>(hash % 900 + 100) * 10000 + static_cast<int>(where.line() % 10000);
}

int16_t StoreWhole(FailureSink& sink, double value, std::source_location where) {
    const std::optional<int16_t> whole = WholeNumber(value);
    if (!whole) sink.Raise(FailureCode::Overflow, where);
    return whole.value_or(0);
}

}  // namespace nimbrel::console
