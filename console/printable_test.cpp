#include "console/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace nimbrel::console {
namespace {

TEST(Printable, KeepsTextAndShowsControlBytesAndBrokenUtf8AsHex) {
    struct Case {
        std::string text, shown;
    };
    const Case cases[] = {
        {"NIM-1992.JAN", "NIM-1992.JAN"},
        {"52.5\xC2\xB0 N, Z\xC3\xBCrich, \xE6\xBC\xA2, \xF0\x9F\x8C\xA7",
         "52.5\xC2\xB0 N, Z\xC3\xBCrich, \xE6\xBC\xA2, \xF0\x9F\x8C\xA7"},
        {"a\x1B[2Jb", "a\\x1B[2Jb"},  // an escape sequence in a file name
        {"tab\there\nnext\r\x7F", "tab\\x09here\\x0Anext\\x0D\\x7F"},
        {"\xC2\x9B"
         "31m",
         "\\xC2\\x9B31m"},  // C1 CSI, written in UTF-8
        {"\x9B"
         "31m",
         "\\x9B31m"},  // C1 CSI as a raw byte
        {"\xFF\xFE", "\\xFF\\xFE"},
        {"\xC3", "\\xC3"},                             // cut short
        {"\xC0\xAF", "\\xC0\\xAF"},                    // an overlong '/'
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},           // a surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // beyond U+10FFFF
        {std::string("a\0b", 3), "a\\x00b"},
    };
    for (const Case& c : cases) EXPECT_EQ(Printable(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace nimbrel::console
