#include "nimbrel-data/climate/season_of_log.h"

namespace nimbrel::companion::climate {

SeasonOfLog::SeasonOfLog(const SeasonReport& settings)
    : report_(settings),
      frost_(settings.period, settings.frostThreshold),
      growing_(settings.period, settings.gddBase, settings.gddCap),
      spells_(settings.units) {}

void SeasonOfLog::Add(const MonthDays& month) {
    for (const Day& day : month.days) {
        const values::CivilDate date{month.year, month.month, day.day};
        if (!Within(report_.period, date)) continue;
        frost_.Add(date, day.low);
        growing_.Add(date, day.high, day.low);
        spells_.Add(date, day.precipitation);
        ++report_.daysRecorded;
    }
}

SeasonReport SeasonOfLog::Result() const {
    SeasonReport r = report_;
    r.frost = frost_.Result();
    r.gdd = growing_.ByMonthEnd();
    r.gddSeason = growing_.Total();
    r.drySpell = spells_.LongestDry();
    r.wetSpell = spells_.LongestWet();
    return r;
}

SeasonReport SeasonSettings(int year, Hemisphere hemisphere, UnitSystem units, std::optional<double> frost,
                            std::optional<double> gddBase) {
    SeasonReport r;
    r.year = year;
    r.hemisphere = hemisphere;
    r.period = SeasonOf(year, hemisphere);
    r.units = units;
    const Thresholds& t = ThresholdsOf(units);
    r.frostThreshold = frost.value_or(t.freezing);
    r.gddBase = gddBase.value_or(t.growingBase);
    r.gddCap = t.growingCap;
    return r;
}

}  // namespace nimbrel::companion::climate
