#pragma once
// The figures of a season (season_forms.h) from the days of its months, read a month at a time (climate_log.h), as
// `season` reports them: the frost season, the growing degree days and the longest spells.
#include "nimbrel-data/climate/climate_log.h"
#include "nimbrel-data/climate/frost_season.h"
#include "nimbrel-data/climate/growing_degree_days.h"
#include "nimbrel-data/climate/season_forms.h"
#include "nimbrel-data/climate/spells.h"

namespace nimbrel::companion::climate {

class SeasonOfLog {
public:
    // `settings` gives the season's period, its units, the frost threshold and the growing base and cap.
    explicit SeasonOfLog(const SeasonReport& settings);
    // The days of a month of the log, in date order, each month once, in the settings' units; days outside the
    // season are left out.
    void Add(const MonthDays& month);
    // The settings with the season's figures.
    SeasonReport Result() const;

private:
    SeasonReport report_;
    FrostFinder frost_;
    GrowingSeason growing_;
    SpellFinder spells_;
};

// The settings of the season of `year` in `hemisphere` and `units`, with the frost threshold and growing base of
// the units unless given.
SeasonReport SeasonSettings(int year, Hemisphere hemisphere, UnitSystem units, std::optional<double> frost = {},
                            std::optional<double> gddBase = {});

}  // namespace nimbrel::companion::climate
