#pragma once
// The sun's daily path by the NOAA solar calculator equations (after Meeus, Astronomical Algorithms): the sun's
// declination and the equation of time for an instant, the solar noon, and the moments the sun's centre passes a
// given angle from the zenith on its way up and down.
//
// Instants are seconds since 1970-01-01 00:00 UTC (as doubles); latitudes are degrees north, longitudes degrees
// east. Nothing here knows time zones.
namespace nimbrel::companion::sun {

inline constexpr double kSunriseZenith = 90.833;  // the sun's upper limb on the horizon, refraction included
inline constexpr double kCivilZenith = 96.0;      // the centre 6 degrees below the horizon: civil twilight

struct SolarPosition {
    double declination = 0;     // degrees
    double equationOfTime = 0;  // minutes: true solar time less mean solar time
};
SolarPosition PositionAt(double instant);

// The instant the sun crosses the meridian at `longitude` nearest `near`.
double SolarNoon(double near, double longitude);

enum class Passage {
    RisesAndSets,  // the sun passes the angle on its way up and on its way down
    AlwaysAbove,   // it stays above it for the whole day
    AlwaysBelow,   // it stays below it for the whole day
};

struct Crossings {
    Passage passage = Passage::RisesAndSets;
    double rise = 0;  // instants, meaningful only for RisesAndSets: before and after `noon`
    double set = 0;
};

// When the sun's centre passes `zenith` degrees from the zenith around the solar noon `noon` (from SolarNoon). The
// passage is decided at noon; each moment is then worked out again from the sun's place at that moment.
Crossings CrossingsAround(double noon, double latitude, double longitude, double zenith);

}  // namespace nimbrel::companion::sun
