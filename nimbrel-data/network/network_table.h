#pragma once
// The network's month as `network` shows it: a table a person reads, or one JSON document, in metric units as the
// database holds them or in American ones (degrees Fahrenheit, inches), converted exactly as export converts.
//
//     Stations in January 1992 (°C, mm)
//
//     station         days  mean high  mean low  mean  precip  highest    lowest        name
//     millbrook-il      31        7.2      -3.9   1.7   114.3  12.8 (15)  -10.0 (3, 4)  Millbrook, IL
//     oak-park           0                                                               Oak Park
//
// JSON: {"month": "1992-01", "units": "metric", "stations": [{"id", "name", "latitude", "longitude", "days",
// "mean_high", "mean_low", "mean", "precipitation", "highest_high": {"value", "days": [15]}, "lowest_low"}]}, the
// numbers unrounded, null where a station has no days (or no name, no place).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "values/civil_date.h"
#include "nimbrel-data/network/network_month.h"
#include "values/unit_system.h"

namespace nimbrel::companion::network {

std::string NetworkText(const std::vector<StationMonth>& stations, values::CivilDate month, values::UnitSystem units);
nlohmann::ordered_json NetworkJson(const std::vector<StationMonth>& stations, values::CivilDate month,
                                   values::UnitSystem units);

}  // namespace nimbrel::companion::network
