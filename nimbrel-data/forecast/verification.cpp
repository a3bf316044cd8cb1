#include "nimbrel-data/forecast/verification.h"

#include <cstdlib>

namespace nimbrel::companion {

namespace {

Verdict Of(bool verified) { return verified ? Verdict::Verified : Verdict::Failed; }

}  // namespace

std::optional<Check> CheckOf(int phrase) {
    switch (phrase) {
        case 1: return Check::NextDayClear;
        case 2: return Check::Clearing;
        case 3: return Check::Increasing;
        case 4: return Check::NextDayOvercast;
        case 5:   // within 24 hours
        case 9:   // continuing
        case 19:  // thunder storms
        case 25:  // 60 % chance
        case 26:  // 80 % chance
            return Check::NextDayWet;
        case 6:  // within 12 hours
        case 7:  // within 8 hours
            return Check::SameOrNextDayWet;
        case 10:  // ending within 12 hours
        case 11:  // ending within 6 hours
            return Check::NextDayDry;
        case 16: return Check::Colder;
        case 17: return Check::Warmer;
        case 18: return Check::Steady;
        default: return std::nullopt;
    }
}

Part PartOf(Check check) {
    switch (check) {
        case Check::NextDayWet:
        case Check::SameOrNextDayWet:
        case Check::NextDayDry: return Part::Precipitation;
        case Check::NextDayClear:
        case Check::Clearing:
        case Check::Increasing:
        case Check::NextDayOvercast: return Part::Sky;
        case Check::Colder:
        case Check::Warmer:
        case Check::Steady: break;
    }
    return Part::Temperature;
}

std::string_view NameOf(Part part) {
    switch (part) {
        case Part::Precipitation: return "precipitation";
        case Part::Sky: return "sky";
        case Part::Temperature: break;
    }
    return "temperature";
}

bool ForecastsPrecipitation(Check check) { return check == Check::NextDayWet || check == Check::SameOrNextDayWet; }

std::optional<double> ChanceOf(int phrase) {
    if (phrase < 23 || phrase > 26) return std::nullopt;
    return 0.2 * (phrase - 22);
}

bool Wet(const weatherlog::DayRecord& day) { return day.precipitation > 0 || day.snow == 'Y'; }

Verdict Verify(Check check, const weatherlog::DayRecord* day, const weatherlog::DayRecord* nextDay) {
    if (check == Check::SameOrNextDayWet) {
        if ((day && Wet(*day)) || (nextDay && Wet(*nextDay))) return Verdict::Verified;
        return day && nextDay ? Verdict::Failed : Verdict::Unverified;
    }
    if (!nextDay) return Verdict::Unverified;
    const weatherlog::DayRecord& next = *nextDay;
    switch (check) {
        case Check::NextDayWet: return Of(Wet(next));
        case Check::NextDayDry: return Of(!Wet(next));
        case Check::NextDayClear: return Of(next.cloudCover <= kClearCoverAtMost);
        case Check::NextDayOvercast: return Of(next.cloudCover >= kOvercastCoverAtLeast);
        default: break;
    }
    // The rest compare the two days.
    if (!day) return Verdict::Unverified;
    if (check == Check::Clearing) return Of(next.cloudCover < day->cloudCover);
    if (check == Check::Increasing) return Of(next.cloudCover > day->cloudCover);
    const values::UnitSystem units = weatherlog::UnitSystemOf(*day);
    if (units != weatherlog::UnitSystemOf(next)) return Verdict::Unverified;
    const int change = units == values::UnitSystem::Metric ? kTemperatureChangeC : kTemperatureChangeF;
    const int rise = next.highTemp - day->highTemp;
    if (check == Check::Colder) return Of(rise <= -change);
    if (check == Check::Warmer) return Of(rise >= change);
    return Of(std::abs(rise) < change);
}

}  // namespace nimbrel::companion
