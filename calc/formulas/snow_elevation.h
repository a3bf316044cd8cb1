#pragma once
// The snow level on the surrounding mountains: where the day's average temperature falls to 32 degrees F.
#include "calc/formulas/checked.h"

namespace nimbrel::calc {

// Fall of temperature, degrees F per 1000 feet, with the snow level below or above the clouds.
inline constexpr float kLapseBelowClouds = 5.487f;
inline constexpr float kLapseAboveClouds = 3.786f;

struct SnowLevels {
    float aboveUser = 0;      // whole feet above the user's elevation
    float aboveSeaLevel = 0;  // aboveUser + the user's elevation, fraction kept
};

// The snow level for the day's average temperature `averageF`, the user's elevation `elevationFeet` and the lapse
// rate, in single precision. A figure beyond the single-precision range is an overflow.
Checked<SnowLevels> SnowLevel(float averageF, float elevationFeet, float lapseRate);

}  // namespace nimbrel::calc
