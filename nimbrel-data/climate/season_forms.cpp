#include "nimbrel-data/climate/season_forms.h"

#include "nimbrel-data/climate/climate_text.h"
#include "nimbrel-data/climate/summary_json.h"
#include "nimbrel-data/common/conventions.h"
#include "values/unit_system.h"

namespace nimbrel::companion::climate {

using nlohmann::ordered_json;

namespace {

int DaysIn(const SeasonPeriod& p) { return DaysBetween(p.first, p.last) + 1; }

std::string_view BoundKey(FrostBound bound) {
    switch (bound) {
        case FrostBound::NotEarlier: return "not-earlier";
        case FrostBound::NotLater: return "not-later";
        case FrostBound::Exact: break;
    }
    return "exact";
}

std::string FrostLine(std::string_view name, const std::optional<Frost>& frost, const SeasonReport& r, bool spring) {
    const SeasonPeriod& p = r.period;
    std::string line = Padded(std::string(name), 23);
    if (!frost) {
        const int recorded = spring ? r.frost.springDaysRecorded : r.frost.autumnDaysRecorded;
        const int days = spring ? DaysBetween(p.first, p.split) : DaysBetween(p.split, p.last) + 1;
        return line + "none recorded " + (spring ? "before " : "from ") + DayAndMonth(p.split) + " (" +
               std::to_string(recorded) + " of its " + std::to_string(days) + " days recorded)\n";
    }
    line += values::IsoDate(frost->date) + ", low " + Whole(frost->low) + " " + std::string(TemperatureLabel(r.units));
    if (frost->bound == FrostBound::NotEarlier)
        line += "\n" + std::string(23, ' ') + "(or later: a day after it before " + DayAndMonth(p.split) +
                " is not recorded)";
    if (frost->bound == FrostBound::NotLater)
        line += "\n" + std::string(23, ' ') + "(or earlier: a day from " + DayAndMonth(p.split) +
                " before it is not recorded)";
    return line + "\n";
}

std::string SpellLine(std::string_view name, const std::optional<Spell>& spell) {
    std::string line = Padded(std::string(name), 23);
    if (!spell) return line + "none\n";
    return line + std::to_string(spell->days) + (spell->days == 1 ? " day, " : " days, ") +
           values::IsoDate(spell->first) + " to " + values::IsoDate(spell->last) + "\n";
}

ordered_json FrostJson(const std::optional<Frost>& frost) {
    if (!frost) return nullptr;
    return {{"date", values::IsoDate(frost->date)}, {"low", frost->low}, {"bound", BoundKey(frost->bound)}};
}

ordered_json SpellJson(const std::optional<Spell>& spell) {
    if (!spell) return nullptr;
    return {{"days", spell->days}, {"first", values::IsoDate(spell->first)}, {"last", values::IsoDate(spell->last)}};
}

}  // namespace

std::string SeasonText(const SeasonReport& r) {
    const std::string deg = " " + std::string(TemperatureLabel(r.units));
    const bool south = r.hemisphere == Hemisphere::Southern;
    std::string text = "SEASON " + std::to_string(r.year) + (south ? "-" + std::to_string(r.year + 1) : "") + ": " +
                       DayAndMonth(r.period.first) + " " + std::to_string(r.period.first.year) + " to " +
                       DayAndMonth(r.period.last) + " " + std::to_string(r.period.last.year) + ", " +
                       (south ? "southern" : "northern") + " hemisphere\nPlace: " + r.place +
                       "\nUnits: " + std::string(TemperatureLabel(r.units)) + ", " + std::string(AmountLabel(r.units)) +
                       "\n" + std::to_string(r.daysRecorded) + " of " + std::to_string(DaysIn(r.period)) +
                       " days recorded\n\n";
    text += "Frost: a low of " + Whole(r.frostThreshold) + deg + " or less\n";
    text += FrostLine("Last frost of spring:", r.frost.lastSpring, r, true);
    text += FrostLine("First frost of autumn:", r.frost.firstAutumn, r, false);
    text += Padded("Frost-free season:", 23) +
            (r.frost.frostFreeDays ? std::to_string(*r.frost.frostFreeDays) + " days between the two frosts"
                                   : std::string("unknown: no frost on one side")) +
            "\n\n";
    text += "Growing degree days from " + DayAndMonth(r.period.first) + " to each month's end (base " +
            Whole(r.gddBase) + deg + ",\nthe high capped at " + Whole(r.gddCap) + deg +
            ", the high and the low raised to the base):\n";
    for (int k = 0; k < 12; ++k) {
        const int month = (r.period.first.month - 1 + k) % 12 + 1;
        const std::optional<double>& sum = r.gdd[month - 1];
        text += "  " + std::string(MonthAbbreviation(month)) + Right(sum ? Whole(*sum) : std::string(kNone), 6) +
                (k % 6 == 5 ? "\n" : "");
    }
    text += "  the season: " + (r.gddSeason ? Whole(*r.gddSeason) : std::string(kNone)) + "\n\n";
    text += SpellLine("Longest dry spell:", r.drySpell);
    text += SpellLine("Longest wet spell:", r.wetSpell);
    return text;
}

ordered_json SeasonJson(const SeasonReport& r) {
    ordered_json gdd = ordered_json::object();
    for (int month = 1; month <= 12; ++month) gdd[std::to_string(month)] = Figure(r.gdd[month - 1]);
    return {{"units", values::UnitName(r.units)},
            {"place", r.place},
            {"year", r.year},
            {"hemisphere", r.hemisphere == Hemisphere::Southern ? "southern" : "northern"},
            {"first", values::IsoDate(r.period.first)},
            {"last", values::IsoDate(r.period.last)},
            {"days_in_season", DaysIn(r.period)},
            {"days_recorded", r.daysRecorded},
            {"frost_threshold", r.frostThreshold},
            {"last_spring_frost", FrostJson(r.frost.lastSpring)},
            {"first_autumn_frost", FrostJson(r.frost.firstAutumn)},
            {"frost_free_days", r.frost.frostFreeDays ? ordered_json(*r.frost.frostFreeDays) : ordered_json()},
            {"gdd_base", r.gddBase},
            {"gdd_cap", r.gddCap},
            {"gdd", gdd},
            {"gdd_season", Figure(r.gddSeason)},
            {"dry_spell", SpellJson(r.drySpell)},
            {"wet_spell", SpellJson(r.wetSpell)}};
}

}  // namespace nimbrel::companion::climate
