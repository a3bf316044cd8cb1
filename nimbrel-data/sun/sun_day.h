#pragma once
// One local day of the sun at a place: civil dawn, sunrise, solar noon, sunset and civil dusk in the zone in force
// (zone.h), with the day length. The events belong to the solar noon nearest 12:00 local time on the date, so an
// event may fall on the day before or after it (a sunset past midnight in a northern summer).
#include <optional>

#include "nimbrel-data/sun/solar.h"
#include "nimbrel-data/sun/zone.h"
#include "values/civil_date.h"

namespace nimbrel::companion::sun {

struct SunDay {
    values::CivilDate date;
    Passage sun = Passage::RisesAndSets;                   // across the horizon
    Passage twilight = Passage::RisesAndSets;              // across 6 degrees below it
    std::optional<LocalTime> dawn, sunrise, sunset, dusk;  // each present when its passage is RisesAndSets
    LocalTime noon;
    int dayLengthMinutes = 0;  // sunrise to sunset; 1440 on a polar day, 0 in a polar night
};

SunDay SunDayAt(values::CivilDate date, double latitude, double longitude);

// Days from `day` to the date of `time`: -1, 0 or 1 (the day before, the same day, the day after).
int DayOffset(values::CivilDate day, const LocalTime& time);

}  // namespace nimbrel::companion::sun
