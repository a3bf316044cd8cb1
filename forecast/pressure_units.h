#pragma once
// The program's factors between inches of mercury and millibars, held in single precision as its forecast report
// holds them. They are not quite each other's inverse: 29.53 inches to 1000 millibars is 33.8639 millibars an inch.
namespace nimbrel::forecast {

inline constexpr float kMillibarsPerInch = 33.863864f;
inline constexpr float kInchesPerThousandMillibars = 29.53f;

}  // namespace nimbrel::forecast
