#pragma once
// The readings of a sling psychrometer that the relative humidity and cloud height calculators take: whole
// degrees F, the air (dry bulb) from 33 to 120, the wet bulb above freezing and not above the air.
#include <string_view>

namespace nimbrel::calc {

inline constexpr int kLowestAirF = 33;
inline constexpr int kHighestAirF = 120;

// What is wrong with a pair of readings, the first that applies.
enum class PsychrometerCheck { Accepted, AirOutOfRange, WetAboveAir, WetFreezing };

// The air temperature alone, as the screens check it before they ask for the wet bulb.
constexpr bool AirAccepted(int airF) { return airF >= kLowestAirF && airF <= kHighestAirF; }

constexpr PsychrometerCheck CheckPsychrometer(int airF, int wetF) {
    if (!AirAccepted(airF)) return PsychrometerCheck::AirOutOfRange;
    if (airF < wetF) return PsychrometerCheck::WetAboveAir;
    if (wetF < kLowestAirF) return PsychrometerCheck::WetFreezing;
    return PsychrometerCheck::Accepted;
}

// The screens' refusal of the wet bulb, once the air is accepted, in the screen's own words: `impossible` for a wet
// bulb above the air, `freezing` for one below freezing; empty when the readings are accepted.
constexpr std::string_view WetBulbRefusal(int airF, int wetF, std::string_view impossible, std::string_view freezing) {
    switch (CheckPsychrometer(airF, wetF)) {
        case PsychrometerCheck::WetAboveAir: return impossible;
        case PsychrometerCheck::WetFreezing: return freezing;
        default: return {};
    }
}

}  // namespace nimbrel::calc
