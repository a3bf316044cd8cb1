#include "nimbrel-data/find_ignoring_case.h"

#include "shell/console/failure.h"
#include "shell/console/files.h"

namespace nimbrel::companion {

std::optional<std::string> FindIgnoringCase(const std::filesystem::path& dir, std::string_view name) {
    shell::NotingSink failures;
    shell::Files files(failures, dir);
    return files.FindIgnoringCase(name);
}

}  // namespace nimbrel::companion
