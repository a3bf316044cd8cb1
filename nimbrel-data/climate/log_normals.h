#pragma once
// The observer's own normals (normals.h) of a whole log, read a month at a time.
#include <string>
#include <vector>

#include "nimbrel-data/climate/climate_log.h"
#include "nimbrel-data/climate/normals.h"

namespace nimbrel::companion::climate {

// The normals of every month of `log` in `units`, given from `minYears` qualifying years; what was left out is
// added to `notes`.
Normals NormalsOfLog(const ClimateLog& log, UnitSystem units, int minYears, std::vector<std::string>& notes);

}  // namespace nimbrel::companion::climate
