#pragma once
// The unit system of the weather's readings: American (inches of mercury, degrees Fahrenheit, inches of
// precipitation) or Metric (millibars, degrees Celsius, millimetres). The forecast works in one at a time, and each
// day of the weather log is stored in the one it was entered in.
#include <optional>
#include <string_view>

namespace nimbrel::values {

enum class UnitSystem { American, Metric };

// "A" or "M": the letter a unit question is answered with, as the forecast journal writes it too.
constexpr std::string_view Letter(UnitSystem units) { return units == UnitSystem::Metric ? "M" : "A"; }
// The system of a letter 'A' or 'M'; nothing for any other character.
constexpr std::optional<UnitSystem> SystemOfLetter(char letter) {
    if (letter == 'A') return UnitSystem::American;
    if (letter == 'M') return UnitSystem::Metric;
    return std::nullopt;
}

// "american" or "metric", as nimbrel-data names them; and back (nothing for another word).
constexpr std::string_view UnitName(UnitSystem units) { return units == UnitSystem::Metric ? "metric" : "american"; }
constexpr std::optional<UnitSystem> UnitNamed(std::string_view name) {
    if (name == "american") return UnitSystem::American;
    if (name == "metric") return UnitSystem::Metric;
    return std::nullopt;
}

}  // namespace nimbrel::values
