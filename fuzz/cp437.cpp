// Code page 437 and Unicode. Input: bytes, read as CP437 text, as UTF-8 text and as code points.
// Every glyph is valid UTF-8 without a control character; the printable CP437 bytes survive the trip to their
// glyphs and back, through Cp437FromUtf8 and through the key decoder; Cp437FromUtf8 never grows its input;
// FromUnicode never gives a control byte.
#include "console/cp437.h"
#include "fuzz/fuzz_support.h"
#include "platform/key_decoder.h"

using namespace nimbrel;

namespace {

bool Utf8WithoutControls(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > s.size()) return false;
        char32_t cp = length == 1 ? c : c & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return false;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool glyphsChecked = [] {
        for (int b = 0; b < 256; ++b)
            FUZZ_CHECK(Utf8WithoutControls(console::Glyph(static_cast<uint8_t>(b))), "the glyph of %d", b);
        return true;
    }();
    (void)glyphsChecked;

    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::string converted = console::Cp437FromUtf8(in);
    FUZZ_CHECK(converted.size() <= in.size(), "Cp437FromUtf8 grew %zu bytes to %zu", in.size(), converted.size());

    std::string bytes, utf8;
    for (uint8_t b : in) {
        if (b < 32 || b == 127) continue;
        bytes += static_cast<char>(b);
        utf8 += console::Glyph(b);
    }
    const std::string back = console::Cp437FromUtf8(utf8);
    FUZZ_CHECK(back == bytes, "through Cp437FromUtf8 %s came back as %s", fuzz::Hex(bytes).c_str(),
               fuzz::Hex(back).c_str());
    platform::KeyDecoder decoder;
    std::string typed;
    for (const console::Key& k : decoder.Feed(utf8)) {
        FUZZ_CHECK(k.HasCharacter(), "glyph text gave a key without a character");
        typed += k.character;
    }
    for (const console::Key& k : decoder.Expire()) typed += k.character;
    FUZZ_CHECK(typed == bytes, "through the key decoder %s came back as %s", fuzz::Hex(bytes).c_str(),
               fuzz::Hex(typed).c_str());

    for (size_t i = 0; i + 3 < size; i += 4) {
        const auto cp =
            static_cast<char32_t>(data[i] | (data[i + 1] << 8) | (data[i + 2] << 16) | ((data[i + 3] & 0x1F) << 24));
        if (const auto byte = console::FromUnicode(cp))
            FUZZ_CHECK(*byte >= 32 && *byte != 127, "FromUnicode(%x) gave the control byte %d",
                       static_cast<unsigned>(cp), *byte);
    }
    return 0;
}
