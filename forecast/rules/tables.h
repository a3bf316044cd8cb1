#pragma once
// The fixed forecast phrases, built into the program.
#include <array>
#include <string_view>

namespace nimbrel::forecast {

inline constexpr int kPhraseCount = 33;
// Phrase 1 to kPhraseCount.
std::string_view Phrase(int index);

inline constexpr std::string_view kDefaultForecastLine = "    Little change in forecast.";

}  // namespace nimbrel::forecast
