#include "calc/formulas/snow_elevation.h"

#include <cmath>

#include "values/conversions.h"

namespace nimbrel::calc {

Checked<SnowLevels> SnowLevel(float averageF, float elevationFeet, float lapseRate) {
    const float freezing = static_cast<float>(values::kFahrenheitAtFreezing);
    const float level = (averageF * 1000.0f - freezing * 1000.0f) / lapseRate;
    if (!std::isfinite(level)) return Overflow{};
    SnowLevels levels;
    levels.aboveUser = std::floor(level + 0.5f);
    levels.aboveSeaLevel = levels.aboveUser + elevationFeet;
    if (!std::isfinite(levels.aboveSeaLevel)) return Overflow{};
    return levels;
}

}  // namespace nimbrel::calc
