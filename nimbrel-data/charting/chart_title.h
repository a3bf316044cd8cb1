#pragma once
// The title of a chart of the log: the user's city from the location file (location_city.h), then the months
// charted.
#include <string>
#include <string_view>
#include <vector>

#include "nimbrel-data/chart/chart.h"

namespace nimbrel::companion {

// "Springfield, January 1992"; "January to March 1993" without a city; "December 1992 to February 1993" across a
// year's end; "March without a year" for a month of a NOYEAR file. `months` in date order; empty without months.
std::string ChartTitle(std::string_view city, const std::vector<chart::ChartMonth>& months);

}  // namespace nimbrel::companion
