#include "nimbrel-data/sun/sun_day.h"

#include <cmath>

namespace nimbrel::companion::sun {

SunDay SunDayAt(values::CivilDate date, double latitude, double longitude) {
    SunDay day;
    day.date = date;
    const double noon = SolarNoon(LocalNoon(date), longitude);
    day.noon = ToLocal(noon);

    const Crossings sun = CrossingsAround(noon, latitude, longitude, kSunriseZenith);
    day.sun = sun.passage;
    if (sun.passage == Passage::RisesAndSets) {
        day.sunrise = ToLocal(sun.rise);
        day.sunset = ToLocal(sun.set);
        day.dayLengthMinutes = static_cast<int>(std::lround((sun.set - sun.rise) / 60));
    } else {
        day.dayLengthMinutes = sun.passage == Passage::AlwaysAbove ? 1440 : 0;
    }

    const Crossings twilight = CrossingsAround(noon, latitude, longitude, kCivilZenith);
    day.twilight = twilight.passage;
    if (twilight.passage == Passage::RisesAndSets) {
        day.dawn = ToLocal(twilight.rise);
        day.dusk = ToLocal(twilight.set);
    }
    return day;
}

int DayOffset(values::CivilDate day, const LocalTime& time) {
    return static_cast<int>(values::DaysFromCivil(time.date) - values::DaysFromCivil(day));
}

}  // namespace nimbrel::companion::sun
