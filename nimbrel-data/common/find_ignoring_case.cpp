#include "nimbrel-data/common/find_ignoring_case.h"

#include "console/failure.h"
#include "console/files.h"

namespace nimbrel::companion {

std::optional<std::string> FindIgnoringCase(const std::filesystem::path& dir, std::string_view name) {
    console::NotingSink failures;
    console::Files files(failures, dir);
    return files.FindIgnoringCase(name);
}

}  // namespace nimbrel::companion
