#pragma once
// Code page 437 and Unicode: every byte has a glyph (0-31 and 127 included, as the VGA draws them), and the
// characters of typed or pasted text are turned back into bytes where the code page has them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nimbrel::console {

// Upper-cases only the letters a to z: the code page's other letters have no case here.
constexpr char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The UTF-8 of the glyph for `byte` (byte 0 and 32 are a blank; 27 is "←"; 205 is "═"). Never a control character.
std::string_view Glyph(uint8_t byte);

// The byte for a typed character: printable ASCII as itself, the glyphs of 128-255 as their bytes. Characters the
// code page lacks, and control characters, have none (the glyphs of 1-31 and 127 are not taken back either, so that
// typing never makes a control key).
// Accented letters that the code page lacks are taken as their plain letter (a for ã).
std::optional<uint8_t> FromUnicode(char32_t ch);

// A UTF-8 text from the system (a directory name, say) as CP437 bytes; "?" for what the code page cannot show and
// for each byte that is not part of a well-formed character.
std::string Cp437FromUtf8(std::string_view text);

}  // namespace nimbrel::console
