#pragma once
// The readings of one forecast, overwritten by every forecast, in the program-wide unit system (Metric: millibars
// and Celsius; American: inches of mercury and Fahrenheit).
#include <array>
#include <cstdint>
#include <string_view>

namespace nimbrel::forecast {

struct Observation {
    int16_t pressureMb = 0;     // typed (Metric) or converted from pressureInHg (American)
    double pressureInHg = 0;    // typed (American) or converted from pressureMb (Metric)
    char tendency = 'S';        // 'R' rising, 'F' falling, 'S' steady
    int16_t temperature = 0;    // in the unit chosen; never converted
    int16_t humidity = 0;       // 1..100
    int16_t windDirection = 0;  // 1 N, 2 S, 3 E, 4 W, 5 NE, 6 NW, 7 SE, 8 SW
    int16_t skyCondition = 0;   // 1 clear, 2 high clouds, 3 low clouds, 4 overcast, 5 overcast with precipitation
    bool operator==(const Observation&) const = default;
};

// The readings the dialogue accepts, both ends included; anything else is refused and asked again. The
// temperature takes any whole number.
struct Accepted {
    double low;
    double high;
    constexpr bool Holds(double value) const { return value >= low && value <= high; }
};
inline constexpr Accepted kInchesAccepted{27, 34};
inline constexpr Accepted kMillibarsAccepted{800, 1150};
inline constexpr Accepted kHumidityAccepted{1, 100};
inline constexpr Accepted kWindAccepted{1, 8};
inline constexpr Accepted kSkyAccepted{1, 5};
inline constexpr std::string_view kTendencies = "RFS";
// Where the wind of code 1 to 8 comes from: kWindNames[code - 1].
inline constexpr std::array<std::string_view, 8> kWindNames = {"N", "S", "E", "W", "NE", "NW", "SE", "SW"};

}  // namespace nimbrel::forecast
