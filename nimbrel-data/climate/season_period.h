#pragma once
// The growing season's year: 1 January to 31 December in the northern hemisphere, its spring before 1 July and its
// autumn from it; in the southern, 1 July to 30 June of the next year, its spring before 1 January.
#include "values/civil_date.h"

namespace nimbrel::companion::climate {

using values::CivilDate;

enum class Hemisphere { Northern, Southern };

// The hemisphere of a latitude in degrees north: southern below 0.
Hemisphere HemisphereOf(double latitude);

struct SeasonPeriod {
    CivilDate first;  // its first day
    CivilDate split;  // the first day of its autumn half
    CivilDate last;   // its last day
};
// The season of `year`: in the south the one that starts on 1 July of `year`.
SeasonPeriod SeasonOf(int year, Hemisphere hemisphere);
// The season's year of the season holding `date`.
int SeasonYearOf(CivilDate date, Hemisphere hemisphere);

bool Within(const SeasonPeriod& period, CivilDate date);
bool InSpring(const SeasonPeriod& period, CivilDate date);  // within it, before its split

// Days from `from` to `to` (negative when `to` comes first).
int DaysBetween(CivilDate from, CivilDate to);

}  // namespace nimbrel::companion::climate
