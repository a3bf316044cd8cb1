#pragma once
// The forecast journal's files in a folder, found as the program finds them, and read line by line.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbrel::companion {

// The name `name` has in `dir` when letter case is ignored, as the program looks it up; nothing when it is not
// there.
std::optional<std::string> FindIgnoringCase(const std::filesystem::path& dir, std::string_view name);

struct NumberedLine {
    int number = 0;  // 1 for the first line of the file
    std::string text;
};
// The lines of the plain file at `path` that are not empty (a CR before the line end dropped); nothing, with
// `problem` saying why, when it cannot be read.
std::optional<std::vector<NumberedLine>> ReadLines(const std::filesystem::path& path, std::string& problem);

}  // namespace nimbrel::companion
