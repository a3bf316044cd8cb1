#include "nimbrel-data/chart/display_text.h"

#include <gtest/gtest.h>

#include <string>

namespace nimbrel::chart {
namespace {

TEST(DisplayText, KeepsCharactersAndReplacesControlsAndBrokenBytes) {
    struct Case {
        std::string bytes;
        std::u32string shown;
    };
    const Case cases[] = {
        {"Springfield", U"Springfield"},
        {"Z\xc3\xbcrich \xe2\x80\x94 \xf0\x9f\x8c\xa7", U"Zürich — 🌧"},
        {"\x1b[31m", U"\uFFFD[31m"},
        {"a\tb\r\n", U"a b\uFFFD\uFFFD"},
        {"\x7f", U"\uFFFD"},
        {"\xc2\x9b"
         "2J",
         U"\uFFFD"
         "2J"},                                             // C1 CSI, properly encoded
        {"\xff\x9b", U"\uFFFD\uFFFD"},                      // no UTF-8 at all
        {"\xe2\x82", U"\uFFFD\uFFFD"},                      // cut short
        {"\xc0\xaf", U"\uFFFD\uFFFD"},                      // overlong "/"
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xef\xbf\xbe", U"\uFFFD\uFFFD\uFFFD"},            // U+FFFE
        {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"", U""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayText(c.bytes), c.shown) << c.bytes;
        EXPECT_EQ(DisplayText(Utf8(c.shown)), c.shown) << c.bytes;
    }
}

}  // namespace
}  // namespace nimbrel::chart
