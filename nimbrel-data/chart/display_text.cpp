#include "nimbrel-data/chart/display_text.h"

#include <cstdint>
#include <optional>

#include "console/utf8.h"

namespace nimbrel::chart {
namespace {

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Decodes one sequence at `text[i]`, advancing `i` past it (past one byte when it is not valid).
char32_t DecodeOne(std::string_view text, size_t& i) {
    const std::optional<console::Utf8Char> c = console::DecodeUtf8(text.substr(i));
    // U+FFFE and U+FFFF are no characters at all, and XML refuses them.
    if (!c || c->codePoint == 0xFFFE || c->codePoint == 0xFFFF) {
        ++i;
        return kReplacement;
    }
    i += c->length;
    return c->codePoint;
}

}  // namespace

std::u32string DisplayText(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        char32_t c = DecodeOne(text, i);
        out += c == U'\t' ? U' ' : IsControl(c) ? kReplacement : c;
    }
    return out;
}

std::string Utf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) out += console::EncodeUtf8(c);
    return out;
}

}  // namespace nimbrel::chart
