#pragma once
// How the scorecards write their figures: a measure with three decimals or "-" without one, columns aligned to the
// right, counts of forecasts named, and a measure in JSON as a number or null.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace nimbrel::companion {

// "0.333"; "-" for nothing.
std::string Shown(std::optional<double> value, int decimals = 3);
// `text` with blanks before it up to `width` characters; as it is when it is as wide already.
std::string Right(const std::string& text, size_t width);
std::string Right(int number, size_t width);
// "1 forecast", "2 forecasts".
std::string Forecasts(int count);
nlohmann::ordered_json JsonOf(std::optional<double> value);

}  // namespace nimbrel::companion
