#include "console/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace nimbrel::console {
namespace {

// Decodes one UTF-8 character (the glyphs are well formed, as the tests below check).
char32_t Decode(std::string_view s) {
    unsigned char b = static_cast<unsigned char>(s[0]);
    if (b < 0x80) return b;
    int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    char32_t cp = b & (0x7F >> length);
    for (int i = 1; i < length; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

TEST(Cp437, GlyphsOfKnownBytes) {
    struct Case {
        int byte;
        const char* glyph;
    };
    const Case cases[] = {{0, " "},   {1, "☺"},   {7, "•"},   {10, "◙"},  {13, "♪"},      {27, "←"},
                          {32, " "},  {'A', "A"}, {'~', "~"}, {127, "⌂"}, {128, "Ç"},     {176, "░"},
                          {186, "║"}, {187, "╗"}, {188, "╝"}, {200, "╚"}, {201, "╔"},     {205, "═"},
                          {219, "█"}, {225, "ß"}, {248, "°"}, {254, "■"}, {255, "\u00A0"}};
    for (const Case& c : cases) EXPECT_EQ(Glyph(static_cast<uint8_t>(c.byte)), c.glyph) << "byte " << c.byte;
}

TEST(Cp437, NoGlyphIsAControlCharacter) {
    for (int b = 0; b < 256; ++b) {
        std::string_view glyph = Glyph(static_cast<uint8_t>(b));
        ASSERT_FALSE(glyph.empty()) << b;
        char32_t cp = Decode(glyph);
        EXPECT_FALSE(cp < 0x20 || (cp >= 0x7F && cp < 0xA0))
            << "byte " << b << " gives U+" << std::hex << static_cast<uint32_t>(cp);
    }
}

TEST(Cp437, TypedGlyphsComeBackAsTheirBytes) {
    for (int b = 32; b < 256; ++b) {
        if (b == 127) continue;
        EXPECT_EQ(FromUnicode(Decode(Glyph(static_cast<uint8_t>(b)))), b) << "byte " << b;
    }
}

TEST(Cp437, CharactersTheCodePageLacksOrControlsHaveNoByte) {
    for (char32_t ch : {U'\t', U'\x1b', U'\x7f', U'\x85', U'☺', U'←', U'€', U'\U0001F600', U'Þ'})
        EXPECT_FALSE(FromUnicode(ch)) << "U+" << std::hex << static_cast<uint32_t>(ch);
    EXPECT_EQ(FromUnicode(U'\u03B2'), 225);  // Greek beta for the sharp s glyph
    EXPECT_EQ(FromUnicode(U'\u03BC'), 230);  // Greek mu for the micro sign
}

TEST(Cp437, AccentedLettersTheCodePageLacksBecomePlainLetters) {
    struct Case {
        char32_t ch;
        char plain;
    };
    const Case cases[] = {{U'ã', 'a'}, {U'Ã', 'A'}, {U'õ', 'o'}, {U'ő', 'o'}, {U'Š', 'S'},
                          {U'ł', 'l'}, {U'Ø', 'O'}, {U'ý', 'y'}, {U'È', 'E'}};
    for (const Case& c : cases) EXPECT_EQ(FromUnicode(c.ch), static_cast<uint8_t>(c.plain)) << c.plain;
    EXPECT_EQ(FromUnicode(U'ü'), 0x81);  // the code page's own letter wins
}

TEST(Cp437, SystemTextBecomesCodePageBytes) {
    EXPECT_EQ(Cp437FromUtf8("/home/jos\xC3\xA9/S\xC3\xA3o"), "/home/jos\x82/Sao");
    EXPECT_EQ(Cp437FromUtf8("bad \xFF byte, cut \xC3"), "bad ? byte, cut ?");
    EXPECT_EQ(Cp437FromUtf8("snow \xE2\x9D\x84"), "snow ?");
}

}  // namespace
}  // namespace nimbrel::console
