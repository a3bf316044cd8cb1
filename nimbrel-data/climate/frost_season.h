#pragma once
// The frost season: the last frost of spring and the first of autumn (a low at or below the frost threshold, in
// whole degrees), and the frost-free days between them. Each frost's date is the frost found; a day not recorded
// between the spring frost and the end of spring leaves a later frost possible (its bound is not-earlier), one not
// recorded between the start of autumn and the autumn frost an earlier one (not-later). Days not recorded before
// the spring frost or after the autumn frost change nothing.
//
//     FrostFinder finder(SeasonOf(1993, Hemisphere::Northern), ThresholdsOf(units).freezing);
//     for each recorded day of the season, in date order: finder.Add(date, day.low);
//     FrostSeason season = finder.Result();
#include <optional>

#include "nimbrel-data/climate/season_period.h"

namespace nimbrel::companion::climate {

enum class FrostBound { Exact, NotEarlier, NotLater };

struct Frost {
    CivilDate date;
    double low = 0;
    FrostBound bound = FrostBound::Exact;
    friend bool operator==(const Frost&, const Frost&) = default;
};

struct FrostSeason {
    std::optional<Frost> lastSpring, firstAutumn;  // nothing: no frost recorded in that half
    std::optional<int> frostFreeDays;              // the days strictly between the two; nothing without both
    int springDaysRecorded = 0, autumnDaysRecorded = 0;
};

class FrostFinder {
public:
    FrostFinder(SeasonPeriod period, double threshold) : period_(period), threshold_(threshold) {}
    // A recorded day of the season; in date order, each once. A day outside the season is left out.
    void Add(CivilDate date, double low);
    FrostSeason Result() const;

private:
    SeasonPeriod period_;
    double threshold_;
    FrostSeason season_;
    int recordedAfterSpringFrost_ = 0;   // days recorded in spring after its last frost so far
    int recordedBeforeAutumnFrost_ = 0;  // days recorded in autumn before its first frost
};

}  // namespace nimbrel::companion::climate
