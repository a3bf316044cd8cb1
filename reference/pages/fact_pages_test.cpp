#include "reference/pages/fact_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nimbrel::reference {
namespace {

TEST(FactPages, TwelveLinesThenThirteenAPageAndOnePageForAScreenOfItsOwn) {
    struct Case {
        size_t lines;
        bool oneScreen;
        std::vector<size_t> pages;  // the lines of each page
    };
    const Case cases[] = {
        {0, false, {}},        {1, false, {1}},          {12, false, {12}}, {13, false, {12, 1}},
        {25, false, {12, 13}}, {26, false, {12, 13, 1}}, {40, true, {40}},  {0, true, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        for (size_t i = 0; i < c.lines; ++i) lines.push_back("line " + std::to_string(i + 1));
        std::vector<size_t> sizes;
        size_t next = 0;
        for (std::span<const std::string> page : FactPages(lines, c.oneScreen)) {
            sizes.push_back(page.size());
            EXPECT_EQ(page.front(), lines[next]) << c.lines;  // in order, none left out
            next += page.size();
        }
        EXPECT_EQ(sizes, c.pages) << c.lines << (c.oneScreen ? " on one screen" : "");
    }
}

}  // namespace
}  // namespace nimbrel::reference
