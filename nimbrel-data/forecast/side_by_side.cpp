#include "nimbrel-data/forecast/side_by_side.h"

#include <set>

#include "forecast/rules/tables.h"
#include "nimbrel-data/forecast/verification.h"

namespace nimbrel::companion {

namespace {

size_t IndexOf(Forecaster forecaster) { return static_cast<size_t>(forecaster); }

}  // namespace

std::optional<Best> BestOf(const ForecasterScores& scores) {
    std::optional<Best> best;
    for (Forecaster forecaster : kForecasters) {
        const Skill& skill = scores[IndexOf(forecaster)].heidke;
        if (!skill.score) continue;
        if (!best || *skill.score > best->heidke) {
            best = Best{{forecaster}, *skill.score, skill.entries};
        } else if (*skill.score == best->heidke) {
            best->forecasters.push_back(forecaster);
            best->verified = std::min(best->verified, skill.entries);
        }
    }
    return best;
}

void SideBySide::Tally::Add(Forecaster forecaster, const ForecasterVerdict& verdict, std::optional<double> reference) {
    const size_t at = IndexOf(forecaster);
    if (verdict.yesNo) {
        const auto [said, came] = *verdict.yesNo;
        tables[at].Add(said, came);
        if (reference) heidke[at].Add(said == came, came, *reference);
    }
    if (verdict.chance) brier[at].Add(verdict.chance->probability, verdict.chance->came);
}

ForecasterScores SideBySide::Tally::Scores() const {
    ForecasterScores scores;
    for (size_t at = 0; at < scores.size(); ++at) {
        scores[at].table = tables[at];
        scores[at].heidke = heidke[at].Result();
        scores[at].brierEntries = brier[at].Entries();
        scores[at].brier = brier[at].Score();
    }
    return scores;
}

SideBySide::SideBySide(const LogDays& log, forecast::Hemisphere hemisphere) : log_(log), hemisphere_(hemisphere) {}

void SideBySide::Add(const DatedEntry& forecast) {
    const values::CivilDate date = forecast.date;
    ++forecasts_;
    span_.Add(date);

    const values::CivilDate verifying = values::NextDay(date);
    const weatherlog::DayRecord* day = log_.Day(date);
    const weatherlog::DayRecord* next = log_.Day(verifying);
    const MonthClimate climate = log_.Climate(verifying.month);
    const std::optional<double> reference = climate.Share();

    const ForecasterVerdict rules = RulesVerdict(WrittenPhrases(forecast.entry), day, next);
    const std::array<ForecasterVerdict, kForecasters.size()> verdicts = {
        rules,
        ZambrettiVerdict(forecast::Zambretti(ZambrettiReadingsOf(forecast.entry.units, forecast.entry.observation,
                                                                 date.month, hemisphere_)),
                         next),
        PersistenceVerdict(day, next),
        ClimatologyVerdict(next, climate),
    };
    Tally& month = months_[{date.year, date.month}];
    for (Forecaster forecaster : kForecasters) {
        all_.Add(forecaster, verdicts[IndexOf(forecaster)], reference);
        month.Add(forecaster, verdicts[IndexOf(forecaster)], reference);
    }
    if (rules.chance) {
        auto& [said, wet] = chances_[rules.chance->probability];
        ++said;
        wet += rules.chance->came;
    }
}

Comparison SideBySide::Result() const {
    Comparison c;
    c.forecasts = forecasts_;
    c.first = span_.first;
    c.last = span_.last;
    c.forecasters = all_.Scores();
    for (const auto& [month, tally] : months_) c.months.push_back({month.first, month.second, tally.Scores()});
    std::set<double> stated;
    for (int phrase = 1; phrase <= forecast::kPhraseCount; ++phrase)
        if (const std::optional<double> chance = ChanceOf(phrase)) stated.insert(*chance);
    for (double probability : stated) {
        ReliabilityRow row{probability, 0, 0};
        if (const auto it = chances_.find(probability); it != chances_.end())
            std::tie(row.forecasts, row.wet) = it->second;
        c.reliability.push_back(row);
    }
    return c;
}

}  // namespace nimbrel::companion
