#pragma once
// The forecast journal's file read line by line, as a stream: one line at a time in a buffer of its own, so that a
// journal of any length is read in constant memory.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace nimbrel::companion {

// A journal's line is a few hundred bytes; no more than this of a longer one is kept.
inline constexpr size_t kLongestLine = size_t{1} << 20;

struct NumberedLine {
    int number = 0;         // 1 for the first line of the file
    std::string_view text;  // a CR before the line end dropped; valid during the call it is given to
    bool cut = false;       // the line is longer than kLongestLine, and `text` holds its first kLongestLine bytes
};

// Calls `line` with each line of the plain file at `path` that is not empty, in order. Returns false, with
// `problem` saying why after the file's name ("is a folder, not a file"), when the file cannot be read; a file
// that fails midway has had its lines before given.
bool ForEachLine(const std::filesystem::path& path, const std::function<void(const NumberedLine&)>& line,
                 std::string& problem);

}  // namespace nimbrel::companion
