#pragma once
// The text and JSON forms of nimbrel-data season.
//
// JSON: "units", "place", "year", "hemisphere" ("northern" or "southern"), "first" and "last" (the season's days,
// "YYYY-MM-DD"), "days_in_season", "days_recorded", "frost_threshold", "last_spring_frost" and
// "first_autumn_frost" ({"date": d, "low": v, "bound": "exact" | "not-earlier" | "not-later"} or null),
// "frost_free_days" (or null), "gdd_base", "gdd_cap", "gdd" (the keys "1" to "12", each the sum from the season's
// first day to that month's end, null for a month without a day recorded), "gdd_season" (the sum over the season's
// days recorded, or null), "dry_spell" and "wet_spell"
// ({"days": n, "first": d, "last": d} or null).
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "nimbrel-data/climate/frost_season.h"
#include "nimbrel-data/climate/spells.h"

namespace nimbrel::companion::climate {

struct SeasonReport {
    std::string place;
    UnitSystem units = UnitSystem::American;
    int year = 0;
    Hemisphere hemisphere = Hemisphere::Northern;
    SeasonPeriod period;
    int daysRecorded = 0;
    double frostThreshold = 32;
    FrostSeason frost;
    double gddBase = 50, gddCap = 86;
    std::array<std::optional<double>, 12> gdd;  // January first
    std::optional<double> gddSeason;
    std::optional<Spell> drySpell, wetSpell;
};

std::string SeasonText(const SeasonReport& report);
nlohmann::ordered_json SeasonJson(const SeasonReport& report);

}  // namespace nimbrel::companion::climate
