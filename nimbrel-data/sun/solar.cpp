#include "nimbrel-data/sun/solar.h"

#include <cmath>
#include <numbers>

namespace nimbrel::companion::sun {

namespace {

constexpr double kSecondsPerDay = 86400;

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }
double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

// The hour angle of the sun, in degrees, when its centre is `zenith` degrees from the zenith: its cosine, which
// lies outside -1..1 when the sun never comes so high (above 1) or never sinks so low (below -1).
double HourAngleCosine(double latitude, double declination, double zenith) {
    const double phi = Radians(latitude), delta = Radians(declination);
    return (std::cos(Radians(zenith)) - std::sin(phi) * std::sin(delta)) / (std::cos(phi) * std::cos(delta));
}

// The UTC instant, counted from midnight `dayStart`, at which the hour angle at `longitude` is `hourAngle` degrees
// (negative before noon) with the equation of time `equationOfTime`.
double AtHourAngle(double dayStart, double longitude, double hourAngle, double equationOfTime) {
    return dayStart + (720 - 4 * (longitude - hourAngle) - equationOfTime) * 60;
}

}  // namespace

SolarPosition PositionAt(double instant) {
    const double julianDay = instant / kSecondsPerDay + 2440587.5;
    const double t = (julianDay - 2451545) / 36525;  // Julian centuries from J2000.0

    const double meanLongitude = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360);
    const double meanAnomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    const double eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    const double m = Radians(meanAnomaly);
    const double centre = std::sin(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                          std::sin(2 * m) * (0.019993 - 0.000101 * t) + std::sin(3 * m) * 0.000289;
    const double trueLongitude = meanLongitude + centre;
    const double omega = Radians(125.04 - 1934.136 * t);
    const double apparentLongitude = trueLongitude - 0.00569 - 0.00478 * std::sin(omega);
    const double meanObliquity = 23 + (26 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60) / 60;
    const double obliquity = Radians(meanObliquity + 0.00256 * std::cos(omega));

    SolarPosition position;
    position.declination = Degrees(std::asin(std::sin(obliquity) * std::sin(Radians(apparentLongitude))));
    const double y = std::pow(std::tan(obliquity / 2), 2);
    const double l0 = Radians(meanLongitude);
    position.equationOfTime =
        4 * Degrees(y * std::sin(2 * l0) - 2 * eccentricity * std::sin(m) +
                    4 * eccentricity * y * std::sin(m) * std::cos(2 * l0) - 0.5 * y * y * std::sin(4 * l0) -
                    1.25 * eccentricity * eccentricity * std::sin(2 * m));
    return position;
}

double SolarNoon(double near, double longitude) {
    const double dayStart = std::floor(near / kSecondsPerDay) * kSecondsPerDay;
    double noon = near;
    for (int pass = 0; pass < 3; ++pass) {
        noon = AtHourAngle(dayStart, longitude, 0, PositionAt(noon).equationOfTime);
        noon += std::round((near - noon) / kSecondsPerDay) * kSecondsPerDay;  // the day's copy nearest `near`
    }
    return noon;
}

Crossings CrossingsAround(double noon, double latitude, double longitude, double zenith) {
    Crossings crossings;
    const SolarPosition atNoon = PositionAt(noon);
    const double cosine = HourAngleCosine(latitude, atNoon.declination, zenith);
    if (!(cosine <= 1)) {
        crossings.passage = Passage::AlwaysBelow;
        return crossings;
    }
    if (cosine < -1) {
        crossings.passage = Passage::AlwaysAbove;
        return crossings;
    }
    // The UTC midnight from which this noon counts its minutes.
    const double dayStart = noon - AtHourAngle(0, longitude, 0, atNoon.equationOfTime);
    const double noonHourAngle = Degrees(std::acos(cosine));
    // The moment at hour angle sign x H, H worked out again from the sun's place at each estimate.
    const auto moment = [&](double sign) {
        double hourAngle = noonHourAngle;
        double at = AtHourAngle(dayStart, longitude, sign * hourAngle, atNoon.equationOfTime);
        for (int pass = 0; pass < 3; ++pass) {
            const SolarPosition there = PositionAt(at);
            // Close to a polar day or night the angle may not be reached at that moment: keep the last one.
            if (const double c = HourAngleCosine(latitude, there.declination, zenith); c >= -1 && c <= 1) {
                hourAngle = Degrees(std::acos(c));
            }
            at = AtHourAngle(dayStart, longitude, sign * hourAngle, there.equationOfTime);
        }
        return at;
    };
    crossings.rise = moment(-1);
    crossings.set = moment(1);
    return crossings;
}

}  // namespace nimbrel::companion::sun
