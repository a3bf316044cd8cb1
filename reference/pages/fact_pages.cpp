#include "reference/pages/fact_pages.h"

#include <algorithm>

namespace nimbrel::reference {

std::vector<std::span<const std::string>> FactPages(std::span<const std::string> lines, bool oneScreen) {
    std::vector<std::span<const std::string>> pages;
    for (size_t at = 0; at < lines.size();) {
        const size_t size = oneScreen ? lines.size() : pages.empty() ? kFirstPageLines : kPageLines;
        const size_t length = std::min(size, lines.size() - at);
        pages.push_back(lines.subspan(at, length));
        at += length;
    }
    return pages;
}

}  // namespace nimbrel::reference
