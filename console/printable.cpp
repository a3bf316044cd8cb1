#include "console/printable.h"

#include <optional>

#include "console/utf8.h"

namespace nimbrel::console {

namespace {

void Escape(std::string& out, unsigned char byte) {
    constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
}

// The length of the well-formed UTF-8 sequence for a code point from U+00A0 on (past the C1 controls) that starts
// `text`, or 0.
size_t PrintableSequence(std::string_view text) {
    const std::optional<Utf8Char> c = DecodeUtf8(text);
    return c && c->codePoint >= 0xA0 ? c->length : 0;
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text[0]);
        size_t length = 1;
        if (byte >= 0x20 && byte < 0x7F) {
            out += text[0];
        } else if (byte >= 0x80 && (length = PrintableSequence(text)) > 0) {
            out += text.substr(0, length);
        } else {
            Escape(out, byte);
            length = 1;
        }
        text.remove_prefix(length);
    }
    return out;
}

}  // namespace nimbrel::console
