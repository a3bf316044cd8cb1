#pragma once
// The readings of a sling psychrometer that the relative humidity and cloud height calculators take: whole
// degrees F, the air (dry bulb) from 33 to 120, the wet bulb above freezing and not above the air.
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

}  // namespace nimbrel::calc
