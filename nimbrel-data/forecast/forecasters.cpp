#include "nimbrel-data/forecast/forecasters.h"

#include <algorithm>

#include "forecast/rules/rule_table.h"
#include "nimbrel-data/forecast/verification.h"
#include "values/conversions.h"

namespace nimbrel::companion {

using weatherlog::DayRecord;

std::string_view NameOf(Forecaster forecaster) {
    switch (forecaster) {
        case Forecaster::Rules: return "rules";
        case Forecaster::Zambretti: return "zambretti";
        case Forecaster::Persistence: return "persistence";
        case Forecaster::Climatology: return "climatology";
    }
    return {};
}

std::vector<int> WrittenPhrases(const forecast::JournalEntry& entry) {
    // A printout writes the first rule's lines only.
    const size_t written = entry.printed ? std::min<size_t>(entry.rules.size(), 1) : entry.rules.size();
    std::vector<int> phrases;
    for (size_t i = 0; i < written; ++i) {
        for (const forecast::LinePhrases& line : forecast::PhrasesOfRule(entry.rules[i]))
            if (!line.conditional) phrases.insert(phrases.end(), line.phrases.begin(), line.phrases.end());
    }
    return phrases;
}

ForecasterVerdict RulesVerdict(const std::vector<int>& writtenPhrases, const DayRecord* day, const DayRecord* next) {
    ForecasterVerdict verdict;
    bool said = false, came = false, unknown = false;
    for (int phrase : writtenPhrases) {
        const std::optional<Check> check = CheckOf(phrase);
        if (!check || !ForecastsPrecipitation(*check)) continue;
        said = true;
        const Verdict result = Verify(*check, day, next);
        came = came || result == Verdict::Verified;
        unknown = unknown || result == Verdict::Unverified;
    }
    if (said && (came || !unknown)) verdict.yesNo = YesNo{true, came};
    if (!said && next) verdict.yesNo = YesNo{false, Wet(*next)};
    for (int phrase : writtenPhrases) {
        const std::optional<double> chance = ChanceOf(phrase);
        if (!chance || !next) continue;
        verdict.chance = Chance{*chance, Wet(*next)};
        break;  // one chance a forecast
    }
    return verdict;
}

ForecasterVerdict ZambrettiVerdict(const forecast::ZambrettiForecast& forecast, const DayRecord* next) {
    if (!next) return {};
    return {YesNo{forecast.precipitation, Wet(*next)}, std::nullopt};
}

ForecasterVerdict PersistenceVerdict(const DayRecord* day, const DayRecord* next) {
    if (!day || !next) return {};
    return {YesNo{Wet(*day), Wet(*next)}, std::nullopt};
}

ForecasterVerdict ClimatologyVerdict(const DayRecord* next, MonthClimate climate) {
    if (!next || climate.kept < 2) return {};
    const bool came = Wet(*next);
    const double share = static_cast<double>(climate.wet - came) / (climate.kept - 1);
    return {YesNo{share >= 0.5, came}, Chance{share, came}};
}

forecast::ZambrettiReadings ZambrettiReadingsOf(values::UnitSystem units, const forecast::Observation& obs, int month,
                                                forecast::Hemisphere hemisphere) {
    forecast::ZambrettiReadings readings;
    readings.pressureHpa = units == values::UnitSystem::American
                               ? obs.pressureInHg * values::kHectopascalsPerInchOfMercury
                               : obs.pressureMb;
    readings.trend = forecast::TrendOfTendency(obs.tendency).value_or(forecast::Trend::Steady);
    readings.windPoint = forecast::CompassPointOfWind(obs.windDirection);
    readings.month = month;
    readings.hemisphere = hemisphere;
    return readings;
}

}  // namespace nimbrel::companion
