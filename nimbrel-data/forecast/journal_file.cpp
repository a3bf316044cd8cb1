#include "nimbrel-data/forecast/journal_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace nimbrel::companion {

std::optional<std::vector<NumberedLine>> ReadLines(const std::filesystem::path& path, std::string& problem) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        problem = "not a plain file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    std::vector<NumberedLine> lines;
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (!text.empty()) lines.push_back({number, std::move(text)});
    }
    if (in.bad()) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    return lines;
}

}  // namespace nimbrel::companion
