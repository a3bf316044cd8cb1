#include "nimbrel-data/forecast/scorecard.h"

#include "forecast/rules/rule_table.h"
#include "nimbrel-data/forecast/forecasters.h"

namespace nimbrel::companion {

namespace {

using weatherlog::DayRecord;

// How the checks of a part came out together: failed when one failed, else unverified when one could not be told.
struct PartVerdict {
    bool said = false;
    bool failed = false;
    bool unknown = false;
};

void ScoreRule(RuleScore& score, int rule, const DayRecord* day, const DayRecord* next) {
    ++score.fired;
    PartVerdict whole;
    std::array<PartVerdict, kParts.size()> parts;
    for (const forecast::LinePhrases& line : forecast::PhrasesOfRule(rule)) {
        if (line.conditional) continue;
        for (int phrase : line.phrases) {
            const std::optional<Check> check = CheckOf(phrase);
            if (!check) continue;
            const Verdict verdict = Verify(*check, day, next);
            for (PartVerdict* v : {&whole, &parts[static_cast<size_t>(PartOf(*check))]}) {
                v->said = true;
                v->failed = v->failed || verdict == Verdict::Failed;
                v->unknown = v->unknown || verdict == Verdict::Unverified;
            }
        }
    }
    if (!whole.said) return;
    score.scored = true;
    ++(whole.failed ? score.failed : whole.unknown ? score.unverified : score.verified);
    for (size_t at = 0; at < parts.size(); ++at) {
        if (!parts[at].said) continue;
        if (!score.parts[at]) score.parts[at] = PartCounts{};
        PartCounts& counts = *score.parts[at];
        ++(parts[at].failed ? counts.failed : parts[at].unknown ? counts.unverified : counts.verified);
    }
}

}  // namespace

PrecipitationScore ScorecardTally::Precipitation::Result() const {
    PrecipitationScore s;
    s.entries = entries;
    s.unverified = unverified;
    s.table = table;
    s.pod = table.Pod();
    s.far = table.Far();
    s.csi = table.Csi();
    s.persistence = persistence.Result();
    s.climatology = climatology.Result();
    return s;
}

void ScorecardTally::Add(const DatedEntry& dated) {
    const values::CivilDate date = dated.date;
    span_.Add(date);
    const values::CivilDate next = values::NextDay(date);
    const DayRecord* day = log_.Day(date);
    const DayRecord* nextDay = log_.Day(next);
    const std::optional<double> climatology = log_.Climate(next.month).Share();
    const ForecasterVerdict verdict = RulesVerdict(WrittenPhrases(dated.entry), day, nextDay);

    for (Precipitation* p : {&all_, &months_[{date.year, date.month}]}) {
        ++p->entries;
        if (!verdict.yesNo) {
            ++p->unverified;
            continue;
        }
        const auto [said, came] = *verdict.yesNo;
        p->table.Add(said, came);
        if (day) p->persistence.Add(said == came, came, Wet(*day) ? 1 : 0);
        if (climatology) p->climatology.Add(said == came, came, *climatology);
    }
    if (verdict.chance) {
        brier_.Add(verdict.chance->probability, verdict.chance->came);
        if (climatology) brierClimatology_.Add(*climatology, verdict.chance->came);
    }
    for (int rule : dated.entry.rules) {
        rules_[rule].rule = rule;
        ScoreRule(rules_[rule], rule, day, nextDay);
    }
}

Scorecard ScorecardTally::Result() const {
    Scorecard card;
    card.precipitation = all_.Result();
    card.first = span_.first;
    card.last = span_.last;
    card.brierEntries = brier_.Entries();
    card.brier = brier_.Score();
    card.brierClimatology = brierClimatology_.Score();
    for (const auto& [number, score] : rules_) card.rules.push_back(score);
    for (const auto& [month, tally] : months_) card.months.push_back({month.first, month.second, tally.Result()});
    return card;
}

}  // namespace nimbrel::companion
