#pragma once
// What libarchive says of the last failure of an archive, for a message: it may have said nothing, and then its
// string is no string at all.
#include <archive.h>

#include <string>

namespace nimbrel::companion {

inline std::string ArchiveReason(archive* a) {
    const char* said = archive_error_string(a);
    return said ? said : "libarchive gives no reason";
}

}  // namespace nimbrel::companion
