#include "console/cp437.h"

#include <array>
#include <string>

#include "console/utf8.h"

namespace nimbrel::console {

namespace {

// The glyphs of bytes 0-31, 127 and 128-255 as the VGA character set draws them.
constexpr std::u32string_view kLow = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr std::u32string_view kHigh =
    U"ÇüéâäàåçêëèïîìÄÅ"
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩"
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
constexpr char32_t kHouse = U'⌂';  // byte 127

// Accented letters the code page lacks, from U+00C0 on, as their plain letter ("." where there is none).
constexpr std::string_view kFolded =
    "AAAA....E.EEIIIID.OOOO..OUUU.Y.....a............d....o..o....y.."
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKk.LlLlLlL"
    "lLlNnNnNn...OoOoOo..RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs"
    "................................Oo.............Uu..............."
    "....DDdLLlNNnAaIiOoUuUuUuUuUu.AaAa....GgKkOoOo..jDDdGg..NnAa...."
    "AaAaEeEeIiIiOoOoRrRrUuUuSsTt..Hh......AaEeOoOoOoOoYy............"
    "................";

char32_t CodePoint(int byte) {
    if (byte < 32) return kLow[byte];
    if (byte == 127) return kHouse;
    if (byte < 128) return static_cast<char32_t>(byte);
    return kHigh[byte - 128];
}

struct Table {
    std::array<std::string, 256> glyphs;
    Table() {
        for (int b = 0; b < 256; ++b) glyphs[b] = EncodeUtf8(CodePoint(b));
    }
};

const Table& Glyphs() {
    static const Table table;
    return table;
}

}  // namespace

std::string_view Glyph(uint8_t byte) { return Glyphs().glyphs[byte]; }

std::optional<uint8_t> FromUnicode(char32_t ch) {
    if (ch >= 32 && ch < 127) return static_cast<uint8_t>(ch);
    if (ch < 0xA0) return std::nullopt;  // controls, and the C1 range
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == ch) return static_cast<uint8_t>(128 + i);
    // Look-alikes that keyboards and pastes give for the same glyphs.
    switch (ch) {
        case U'\u03B2': return 0xE1;
        case U'\u03BC': return 0xE6;
        case U'\u2126': return 0xEA;
        case U'\u2211': return 0xE4;
        case U'\u2208': return 0xEE;
        default: break;
    }
    // São Paulo is kept as Sao Paulo rather than as So Paulo.
    if (ch >= 0xC0 && ch - 0xC0 < kFolded.size() && kFolded[ch - 0xC0] != '.')
        return static_cast<uint8_t>(kFolded[ch - 0xC0]);
    return std::nullopt;
}

std::string Cp437FromUtf8(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const std::optional<Utf8Char> c = DecodeUtf8(text.substr(i));
        const std::optional<uint8_t> byte = c ? FromUnicode(c->codePoint) : std::nullopt;
        out += byte ? static_cast<char>(*byte) : '?';
        i += c ? c->length : 1;
    }
    return out;
}

}  // namespace nimbrel::console
