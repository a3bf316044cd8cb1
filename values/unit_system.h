#pragma once
// The unit system the forecast and the weather log share, one value for the whole run: American (inches of
// mercury, degrees Fahrenheit, inches) or Metric (millibars, degrees Celsius, millimetres). Unset until a unit
// question is answered, and while the forecast asks its own; Escaped when Escape left the forecast's question.
#include <string_view>

#include "console/key.h"

namespace nimbrel::values {

enum class UnitSystem { Unset, Escaped, American, Metric };

// The letter a unit question shows after itself: "A", "M", the Escape character, or nothing while unset.
constexpr std::string_view Letter(UnitSystem units) {
    switch (units) {
        case UnitSystem::American: return "A";
        case UnitSystem::Metric: return "M";
        case UnitSystem::Escaped: return "\x1b";
        case UnitSystem::Unset: break;
    }
    return "";
}

// The system an answer key names: 'A', 'M' or Escape (anything else leaves it unset).
constexpr UnitSystem SystemOfKey(char key) {
    switch (key) {
        case 'A': return UnitSystem::American;
        case 'M': return UnitSystem::Metric;
        case console::kEscape: return UnitSystem::Escaped;
        default: return UnitSystem::Unset;
    }
}

}  // namespace nimbrel::values
