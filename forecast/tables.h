#pragma once
// The fixed forecast phrases and the relative-humidity coefficients, built into the program.
#include <array>
#include <string_view>

namespace nimbrel::forecast {

inline constexpr int kPhraseCount = 33;
// Phrase 1 to kPhraseCount.
std::string_view Phrase(int index);

enum class CoefficientRow { Quadratic, Linear, Constant };
// Entry 0 to 24 of a row; entry i belongs to the air temperature 5 x i degrees Fahrenheit.
double Coefficient(CoefficientRow row, int index);

inline constexpr std::string_view kDefaultForecastLine = "    Little change in forecast.";

}  // namespace nimbrel::forecast
