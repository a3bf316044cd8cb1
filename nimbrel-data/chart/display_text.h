#pragma once
// Text from outside (a city from NIMB.CFG, a title) made safe to draw: on a terminal, in an SVG or PDF, through
// cairo, which all want valid UTF-8 and no control characters.
#include <string>
#include <string_view>

namespace nimbrel::chart {

inline constexpr char32_t kReplacement = U'\uFFFD';

// The code points of `text`. Bytes that are not valid UTF-8 (overlong forms, surrogates and the non-characters
// U+FFFE and U+FFFF included) and control characters (C0, DEL, C1) each become U+FFFD; a tab becomes a blank.
// Every code point counts one column.
std::u32string DisplayText(std::string_view text);

// The UTF-8 bytes of `text` (which holds no surrogates, being made by DisplayText or by the program itself).
std::string Utf8(std::u32string_view text);

}  // namespace nimbrel::chart
