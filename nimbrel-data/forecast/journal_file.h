#pragma once
// The forecast journal's files read line by line.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nimbrel::companion {

struct NumberedLine {
    int number = 0;  // 1 for the first line of the file
    std::string text;
};
// The lines of the plain file at `path` that are not empty (a CR before the line end dropped); nothing, with
// `problem` saying why after the file's name ("is a folder, not a file"), when it cannot be read.
std::optional<std::vector<NumberedLine>> ReadLines(const std::filesystem::path& path, std::string& problem);

}  // namespace nimbrel::companion
