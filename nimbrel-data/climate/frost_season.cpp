#include "nimbrel-data/climate/frost_season.h"

#include "nimbrel-data/climate/thresholds.h"

namespace nimbrel::companion::climate {

void FrostFinder::Add(CivilDate date, double low) {
    if (!Within(period_, date)) return;
    const bool frost = WholeAtMost(low, threshold_);
    if (InSpring(period_, date)) {
        ++season_.springDaysRecorded;
        if (frost) {
            season_.lastSpring = Frost{date, low, FrostBound::Exact};
            recordedAfterSpringFrost_ = 0;
        } else {
            ++recordedAfterSpringFrost_;
        }
        return;
    }
    ++season_.autumnDaysRecorded;
    if (season_.firstAutumn) return;
    if (frost) {
        const bool everyDay = recordedBeforeAutumnFrost_ == DaysBetween(period_.split, date);
        season_.firstAutumn = Frost{date, low, everyDay ? FrostBound::Exact : FrostBound::NotLater};
    } else {
        ++recordedBeforeAutumnFrost_;
    }
}

FrostSeason FrostFinder::Result() const {
    FrostSeason season = season_;
    if (season.lastSpring && recordedAfterSpringFrost_ < DaysBetween(season.lastSpring->date, period_.split) - 1)
        season.lastSpring->bound = FrostBound::NotEarlier;
    if (season.lastSpring && season.firstAutumn)
        season.frostFreeDays = DaysBetween(season.lastSpring->date, season.firstAutumn->date) - 1;
    return season;
}

}  // namespace nimbrel::companion::climate
