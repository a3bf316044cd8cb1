#include "nimbrel-data/climate/season_period.h"

#include <tuple>

namespace nimbrel::companion::climate {

namespace {

auto Key(CivilDate d) { return std::tuple(d.year, d.month, d.day); }

}  // namespace

Hemisphere HemisphereOf(double latitude) { return latitude < 0 ? Hemisphere::Southern : Hemisphere::Northern; }

SeasonPeriod SeasonOf(int year, Hemisphere hemisphere) {
    if (hemisphere == Hemisphere::Southern) return {{year, 7, 1}, {year + 1, 1, 1}, {year + 1, 6, 30}};
    return {{year, 1, 1}, {year, 7, 1}, {year, 12, 31}};
}

int SeasonYearOf(CivilDate date, Hemisphere hemisphere) {
    return hemisphere == Hemisphere::Southern && date.month < 7 ? date.year - 1 : date.year;
}

bool Within(const SeasonPeriod& period, CivilDate date) {
    return Key(period.first) <= Key(date) && Key(date) <= Key(period.last);
}

bool InSpring(const SeasonPeriod& period, CivilDate date) {
    return Within(period, date) && Key(date) < Key(period.split);
}

int DaysBetween(CivilDate from, CivilDate to) {
    return static_cast<int>(values::DaysFromCivil(to) - values::DaysFromCivil(from));
}

}  // namespace nimbrel::companion::climate
