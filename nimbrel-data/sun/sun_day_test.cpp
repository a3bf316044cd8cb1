#include "nimbrel-data/sun/sun_day.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace nimbrel::companion::sun {
namespace {

// An independent working of the same published equations: the sun's place from Meeus's series (as NOAA's solar
// calculator has them) with the equation of time taken from the right ascension, and each event found as the
// moment the sun's zenith angle, from the general solar position formula, crosses its limit, by bisection.
namespace reference {

constexpr double kPi = std::numbers::pi;
double Rad(double degrees) { return degrees * kPi / 180; }
double Deg(double radians) { return radians * 180 / kPi; }

// Julian day of a UTC date and hour (Meeus, chapter 7).
double JulianDay(int year, int month, int day, double hours) {
    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    const int a = year / 100;
    const int b = 2 - a + a / 4;
    return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5 + hours / 24;
}

struct Sun {
    double declination;     // radians
    double equationOfTime;  // minutes
};

Sun SunAt(double jd) {
    const double t = (jd - 2451545.0) / 36525.0;
    const double l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
    const double m = Rad(357.52911 + 35999.05029 * t - 0.0001537 * t * t);
    const double c = (1.914602 - 0.004817 * t - 0.000014 * t * t) * std::sin(m) +
                     (0.019993 - 0.000101 * t) * std::sin(2 * m) + 0.000289 * std::sin(3 * m);
    const double omega = Rad(125.04 - 1934.136 * t);
    const double lambda = Rad(l0 + c - 0.00569 - 0.00478 * std::sin(omega));
    const double epsilon =
        Rad(23.0 + 26.0 / 60 + 21.448 / 3600 - (46.815 * t + 0.00059 * t * t - 0.001813 * t * t * t) / 3600 +
            0.00256 * std::cos(omega));
    const double alpha = std::atan2(std::cos(epsilon) * std::sin(lambda), std::cos(lambda));
    double e = std::fmod(l0 - 0.0057183 - Deg(alpha), 360.0);
    if (e > 180) e -= 360;
    if (e < -180) e += 360;
    return {std::asin(std::sin(epsilon) * std::sin(lambda)), 4 * e};
}

struct Site {
    double latitude, longitude;
    int year, month, day;
    double utcOffsetHours;
};

// Minutes from local midnight starting the site's day to `jd`.
double LocalMinutes(const Site& s, double jd) {
    return (jd - JulianDay(s.year, s.month, s.day, 0)) * 1440 + s.utcOffsetHours * 60;
}

// The hour angle in degrees (-180..180) at `jd`: true solar time from UTC, the equation of time and the longitude.
double HourAngle(const Site& s, double jd) {
    const double utcMinutes = (jd + 0.5 - std::floor(jd + 0.5)) * 1440;
    double h = std::fmod((utcMinutes + SunAt(jd).equationOfTime + 4 * s.longitude) / 4 - 180, 360.0);
    if (h >= 180) h -= 360;
    if (h < -180) h += 360;
    return h;
}

// The cosine of the zenith angle at `jd`, less the cosine of `zenith`: above 0 when the sun is higher.
double Height(const Site& s, double jd, double zenith) {
    const double phi = Rad(s.latitude), delta = SunAt(jd).declination;
    const double cosZenith =
        std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(Rad(HourAngle(s, jd)));
    return cosZenith - std::cos(Rad(zenith));
}

template <typename F>
double Bisect(double low, double high, F&& f) {  // f(low) < 0 < f(high), or the other way round
    const bool rising = f(low) < 0;
    for (int i = 0; i < 60; ++i) {
        const double middle = (low + high) / 2;
        ((f(middle) < 0) == rising ? low : high) = middle;
    }
    return (low + high) / 2;
}

double Transit(const Site& s) {
    const double localNoon = JulianDay(s.year, s.month, s.day, 12 - s.utcOffsetHours);
    const double step = 5.0 / 1440;
    for (double jd = localNoon - 0.5; jd < localNoon + 0.5; jd += step) {
        const double a = HourAngle(s, jd), b = HourAngle(s, jd + step);
        if (a < 0 && b >= 0 && b - a < 90) return Bisect(jd, jd + step, [&](double t) { return HourAngle(s, t); });
    }
    ADD_FAILURE() << "no transit";
    return localNoon;
}

struct Events {
    Passage passage;
    double rise = 0, set = 0;  // local minutes from the day's midnight
};

Events Find(const Site& s, double transit, double zenith) {
    const auto height = [&](double jd) { return Height(s, jd, zenith); };
    if (height(transit) < 0) return {Passage::AlwaysBelow};
    if (height(transit - 0.5) > 0 && height(transit + 0.5) > 0) return {Passage::AlwaysAbove};
    return {Passage::RisesAndSets, LocalMinutes(s, Bisect(transit - 0.5, transit, height)),
            LocalMinutes(s, Bisect(transit, transit + 0.5, height))};
}

}  // namespace reference

double Minutes(values::CivilDate day, const LocalTime& time) {
    return DayOffset(day, time) * 1440 + time.hour * 60 + time.minute;
}

void ExpectEvents(const char* what, const reference::Events& expected, Passage passage,
                  const std::optional<LocalTime>& rise, const std::optional<LocalTime>& set, values::CivilDate date,
                  int utcOffsetSeconds) {
    SCOPED_TRACE(what);
    ASSERT_EQ(passage, expected.passage);
    ASSERT_EQ(rise.has_value(), passage == Passage::RisesAndSets);
    ASSERT_EQ(set.has_value(), passage == Passage::RisesAndSets);
    if (!rise) return;
    EXPECT_NEAR(Minutes(date, *rise), expected.rise, 1.0);
    EXPECT_NEAR(Minutes(date, *set), expected.set, 1.0);
    EXPECT_EQ(rise->utcOffsetSeconds, utcOffsetSeconds);
    EXPECT_EQ(set->utcOffsetSeconds, utcOffsetSeconds);
}

struct Case {
    const char* place;
    double latitude, longitude;
    const char* zone;
    values::CivilDate date;
    double utcOffsetHours;  // of the day's events, after any change of the clocks that night
};

const Case kCases[] = {
    {"Berlin, March equinox", 52.52, 13.405, "Europe/Berlin", {2026, 3, 20}, 1},
    {"Berlin, clocks forward", 52.52, 13.405, "Europe/Berlin", {2026, 3, 29}, 2},
    {"Berlin, June solstice", 52.52, 13.405, "Europe/Berlin", {2026, 6, 21}, 2},
    {"Berlin, clocks back", 52.52, 13.405, "Europe/Berlin", {2026, 10, 25}, 1},
    {"Berlin, December solstice", 52.52, 13.405, "Europe/Berlin", {2026, 12, 21}, 1},
    {"New York, clocks forward", 40.7128, -74.006, "America/New_York", {2026, 3, 8}, -4},
    {"New York, clocks back", 40.7128, -74.006, "America/New_York", {2026, 11, 1}, -5},
    {"New York, June solstice", 40.7128, -74.006, "America/New_York", {2026, 6, 21}, -4},
    {"New York, December solstice", 40.7128, -74.006, "America/New_York", {2026, 12, 21}, -5},
    {"Sydney, clocks back", -33.8688, 151.2093, "Australia/Sydney", {2026, 4, 5}, 10},
    {"Sydney, clocks forward", -33.8688, 151.2093, "Australia/Sydney", {2026, 10, 4}, 11},
    {"Sydney, June solstice", -33.8688, 151.2093, "Australia/Sydney", {2026, 6, 21}, 10},
    {"Sydney, December solstice", -33.8688, 151.2093, "Australia/Sydney", {2026, 12, 21}, 11},
    {"Quito, March equinox", -0.1807, -78.4678, "America/Guayaquil", {2026, 3, 20}, -5},
    {"Quito, September equinox", -0.1807, -78.4678, "America/Guayaquil", {2026, 9, 23}, -5},
    {"Singapore, June solstice", 1.3521, 103.8198, "Asia/Singapore", {2026, 6, 21}, 8},
    {"Reykjavik, sunset after midnight", 64.1466, -21.9426, "Atlantic/Reykjavik", {2026, 6, 21}, 0},
    {"Reykjavik, December solstice", 64.1466, -21.9426, "Atlantic/Reykjavik", {2026, 12, 21}, 0},
    {"Fairbanks, white night", 64.8378, -147.7164, "America/Anchorage", {2026, 6, 21}, -8},
    {"Anchorage, December solstice", 61.2181, -149.9003, "America/Anchorage", {2026, 12, 21}, -9},
    {"Tromso, midnight sun", 69.6492, 18.9553, "Europe/Oslo", {2026, 6, 21}, 2},
    {"Tromso, polar night with twilight", 69.6492, 18.9553, "Europe/Oslo", {2026, 12, 21}, 1},
    {"Tromso, March equinox", 69.6492, 18.9553, "Europe/Oslo", {2026, 3, 20}, 1},
    {"Murmansk, polar night", 68.9585, 33.0827, "Europe/Moscow", {2026, 12, 15}, 3},
    {"Longyearbyen, polar day", 78.2232, 15.6267, "Arctic/Longyearbyen", {2026, 6, 21}, 2},
    {"Longyearbyen, polar night", 78.2232, 15.6267, "Arctic/Longyearbyen", {2026, 12, 21}, 1},
    {"McMurdo, polar day", -77.846, 166.676, "Antarctica/McMurdo", {2026, 12, 21}, 13},
    {"McMurdo, polar night", -77.846, 166.676, "Antarctica/McMurdo", {2026, 6, 21}, 12},
    {"North Pole, June", 90, 0, "Etc/UTC", {2026, 6, 21}, 0},
    {"South Pole, June", -90, 0, "Etc/UTC", {2026, 6, 21}, 0},
    {"Ushuaia, December solstice", -54.8019, -68.303, "America/Argentina/Ushuaia", {2026, 12, 21}, -3},
    {"Ushuaia, June solstice", -54.8019, -68.303, "America/Argentina/Ushuaia", {2026, 6, 21}, -3},
    {"Cape Town, March equinox", -33.9249, 18.4241, "Africa/Johannesburg", {2026, 3, 20}, 2},
    {"Sao Paulo, December solstice", -23.5505, -46.6333, "America/Sao_Paulo", {2026, 12, 21}, -3},
    {"Honolulu, January", 21.3069, -157.8583, "Pacific/Honolulu", {2026, 1, 15}, -10},
    {"Apia, far east of its meridian", -13.8333, -171.75, "Pacific/Apia", {2026, 7, 1}, 13},
    {"Kiritimati, UTC+14", 1.87, -157.4, "Pacific/Kiritimati", {2026, 5, 1}, 14},
    {"Kashgar, on Beijing time", 39.4704, 75.9898, "Asia/Shanghai", {2026, 6, 21}, 8},
    {"Madrid, June solstice", 40.4168, -3.7038, "Europe/Madrid", {2026, 6, 21}, 2},
    {"St. John's, half-hour zone", 47.5615, -52.7126, "America/St_Johns", {2026, 6, 21}, -2.5},
    {"Kathmandu, UTC+5:45", 27.7172, 85.324, "Asia/Kathmandu", {2026, 9, 23}, 5.75},
};

TEST(SunDay, AgreesWithTheSunsZenithAngleWithinAMinute) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.place) + " " + values::IsoDate(c.date));
        ZoneInForce zone(c.zone);
        const SunDay day = SunDayAt(c.date, c.latitude, c.longitude);
        const reference::Site site{c.latitude, c.longitude, c.date.year, c.date.month, c.date.day, c.utcOffsetHours};
        const double transit = reference::Transit(site);
        const int offset = static_cast<int>(c.utcOffsetHours * 3600);

        EXPECT_NEAR(Minutes(c.date, day.noon), reference::LocalMinutes(site, transit), 1.0) << "solar noon";
        EXPECT_EQ(day.noon.utcOffsetSeconds, offset);
        const reference::Events sun = reference::Find(site, transit, 90.833);
        ExpectEvents("sunrise and sunset", sun, day.sun, day.sunrise, day.sunset, c.date, offset);
        ExpectEvents("civil dawn and dusk", reference::Find(site, transit, 96), day.twilight, day.dawn, day.dusk,
                     c.date, offset);
        const double length = sun.passage == Passage::RisesAndSets  ? sun.set - sun.rise
                              : sun.passage == Passage::AlwaysAbove ? 1440
                                                                    : 0;
        EXPECT_NEAR(day.dayLengthMinutes, length, 1.0) << "day length";
    }
}

TEST(SunDay, MarksEventsOfTheNextDayAndTellsPolarDaysFromWhiteNights) {
    struct Expected {
        const char* zone;
        double latitude, longitude;
        values::CivilDate date;
        Passage sun, twilight;
        int sunsetDayOffset;  // when the sun sets
    };
    const Expected cases[] = {
        {"Atlantic/Reykjavik", 64.1466, -21.9426, {2026, 6, 21}, Passage::RisesAndSets, Passage::AlwaysAbove, 1},
        {"America/Anchorage", 64.8378, -147.7164, {2026, 6, 21}, Passage::RisesAndSets, Passage::AlwaysAbove, 1},
        {"Europe/Berlin", 52.52, 13.405, {2026, 6, 21}, Passage::RisesAndSets, Passage::RisesAndSets, 0},
        {"Europe/Oslo", 69.6492, 18.9553, {2026, 6, 21}, Passage::AlwaysAbove, Passage::AlwaysAbove, 0},
        {"Europe/Oslo", 69.6492, 18.9553, {2026, 12, 21}, Passage::AlwaysBelow, Passage::RisesAndSets, 0},
        {"Arctic/Longyearbyen", 78.2232, 15.6267, {2026, 12, 21}, Passage::AlwaysBelow, Passage::AlwaysBelow, 0},
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(std::string(e.zone) + " " + values::IsoDate(e.date));
        ZoneInForce zone(e.zone);
        const SunDay day = SunDayAt(e.date, e.latitude, e.longitude);
        EXPECT_EQ(day.sun, e.sun);
        EXPECT_EQ(day.twilight, e.twilight);
        if (day.sunset) {
            EXPECT_EQ(DayOffset(e.date, *day.sunset), e.sunsetDayOffset);
        }
        EXPECT_EQ(day.dayLengthMinutes == 1440, e.sun == Passage::AlwaysAbove);
    }
}

}  // namespace
}  // namespace nimbrel::companion::sun
