#include "nimbrel-data/forecast/journal_file.h"

#include <algorithm>

#include "nimbrel-data/common/plain_file.h"

namespace nimbrel::companion {

namespace {

// Decades of forecasts take a few tens of megabytes.
constexpr size_t kLargestJournal = size_t{1} << 30;

}  // namespace

std::optional<std::vector<NumberedLine>> ReadLines(const std::filesystem::path& path, std::string& problem) {
    const PlainFile file = ReadPlainFile(path.string(), kLargestJournal);
    if (!file.read) {
        problem = file.problem;
        return std::nullopt;
    }
    std::vector<NumberedLine> lines;
    int number = 0;
    for (size_t at = 0; at < file.bytes.size();) {
        const size_t end = std::min(file.bytes.find('\n', at), file.bytes.size());
        std::string text = file.bytes.substr(at, end - at);
        at = end + 1;
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (!text.empty()) lines.push_back({number, std::move(text)});
    }
    return lines;
}

}  // namespace nimbrel::companion
