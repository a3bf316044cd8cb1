#pragma once
// A file of the program's folder found as the program finds it, without regard to letter case.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nimbrel::companion {

// The name `name` has in `dir` when letter case is ignored: `name` itself when it exists so, else the first entry
// that is no folder and differs from it only in case; nothing when there is none or the folder cannot be listed.
std::optional<std::string> FindIgnoringCase(const std::filesystem::path& dir, std::string_view name);

}  // namespace nimbrel::companion
