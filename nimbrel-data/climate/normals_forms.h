#pragma once
// The text and JSON forms of nimbrel-data normals.
//
// JSON: "units", "place", "min_years", "months" (twelve objects: "month" 1 to 12, "temperature_years",
// "precipitation_years", "temperature_span" and "precipitation_span" ({"first": year, "last": year} or null),
// "mean_high", "mean_low", "mean", "precipitation", "precipitation_days", a value null where too few years), and
// "year" (the same keys but "month").
#include <nlohmann/json.hpp>
#include <string>

#include "nimbrel-data/climate/normals.h"

namespace nimbrel::companion::climate {

std::string NormalsText(const std::string& place, UnitSystem units, const Normals& normals);
nlohmann::ordered_json NormalsJson(const std::string& place, UnitSystem units, const Normals& normals);

}  // namespace nimbrel::companion::climate
