#pragma once
// How far text advances in the sans-serif the charts are set in, known without loading a font: the advance widths
// of DejaVu Sans and DejaVu Sans Bold 2.37 (Debian's fonts-dejavu-core, what fontconfig gives for "sans-serif"
// there, so that an SVG's texts are placed as cairo placed them), read unhinted from the fonts, for Latin, Greek,
// Cyrillic and the common punctuation. Another character counts 0.6 em, one of the wide East Asian scripts 1 em, a
// combining mark or a zero-width character nothing. No kerning, as cairo's own text has none.
#include <optional>
#include <string_view>

namespace nimbrel::chart {

inline constexpr int kUnitsPerEm = 2048;

// The advance of `utf8` (a byte that is not valid UTF-8 counts as U+FFFD) set at `size`.
double TextAdvance(std::string_view utf8, double size, bool bold);

// The advance of `c` in 2048ths of an em as the fonts give it; nothing where the table holds none (a character
// outside it, or one the font has no glyph for).
std::optional<int> FontAdvance(char32_t c, bool bold);

}  // namespace nimbrel::chart
