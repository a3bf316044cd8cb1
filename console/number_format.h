#pragma once
// How numbers become text, on the screen and the printer alike.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nimbrel::console {

// Plain format: sign position (blank or "-"), the shortest decimal form with at most 7 (single) or 16 (double)
// significant digits, no zero before the point, one trailing blank: 5 -> " 5 ", -12 -> "-12 ", 0.5 -> " .5 ".
std::string PlainNumber(long value);
std::string PlainNumber(float value);
std::string PlainNumber(double value);

// Template format: each "#" a digit position, "." the decimal point, other characters as they stand. The value is
// rounded to the template's decimals (a dropped 5 rounds the magnitude up), right-aligned, "0" before the point when
// there is room; a value too wide for the template is written in full after "%": 123.4 through "##.##" -> "%123.40".
// A value that is not a number at all stands as "%NaN", "%Inf" or "%-Inf" in the digit field.
// `significant` is the precision the value is held in (7 for single, 15 for double).
std::string TemplateNumber(std::string_view tpl, double value, int significant = 15);

// Nearest whole number, halves to even: 0.5 -> 0, 1.5 -> 2, -2.5 -> -2.
double RoundHalfEven(double value);
// A real as a 16-bit whole number, as a whole-number field takes it: rounded halves to even; nothing when that
// falls outside -32768..32767 or the value is not a number.
std::optional<int16_t> WholeNumber(double value);
// The whole part: rounds down, 2.7 -> 2, -2.3 -> -3.
double WholePart(double value);

}  // namespace nimbrel::console
