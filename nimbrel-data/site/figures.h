#pragma once
// The numbers of the pages as text, each kind at the precision it is entered in or the log's reports give it:
// temperatures in whole degrees, means and degree days to 0.1, precipitation to 0.01 in or 0.1 mm, the barometer
// to 0.01 inHg or 0.1 mb, humidity and cloud cover in whole percent. Tables hold the same text as the charts'
// values, so that nothing is only in a picture. A value that is not finite is shown as an empty text.
#include <optional>
#include <string>

#include "nimbrel-data/chart/chart.h"

namespace nimbrel::companion::site {

std::string Degrees(double value);  // "34", "-3"
std::string Tenths(double value);   // "27.5": a mean, a departure, degree days
std::string Precipitation(double value, const chart::Units& units);
std::string Barometer(double value, const chart::Units& units);
std::string Percent(double value);  // "45"

// The same, for a value that may be missing: an empty text then.
template <typename Format, typename... Rest>
std::string Maybe(Format format, const std::optional<double>& value, const Rest&... rest) {
    return value ? format(*value, rest...) : std::string();
}

}  // namespace nimbrel::companion::site
