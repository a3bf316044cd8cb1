#include "nimbrel-data/forecast/scorecard.h"

#include "forecast/rules/rule_table.h"
#include "nimbrel-data/forecast/verification.h"

namespace nimbrel::companion {

namespace {

using forecast::JournalEntry;
using forecast::LinePhrases;
using weatherlog::DayRecord;

values::CivilDate NextDay(values::CivilDate date) {
    if (++date.day <= values::DaysInMonth(date.year, date.month)) return date;
    date.day = 1;
    if (++date.month <= 12) return date;
    date.month = 1;
    ++date.year;
    return date;
}

std::optional<double> Ratio(double part, double whole) {
    return whole > 0 ? std::optional<double>(part / whole) : std::nullopt;
}

// The lines of `rules` that hold whatever comes: the conditional ones left out.
std::vector<int> UnconditionalPhrases(const std::vector<int>& rules) {
    std::vector<int> phrases;
    for (int rule : rules) {
        for (const LinePhrases& line : forecast::PhrasesOfRule(rule))
            if (!line.conditional) phrases.insert(phrases.end(), line.phrases.begin(), line.phrases.end());
    }
    return phrases;
}

// The rules whose lines were written: all that matched, or the first alone when the forecast was printed.
std::vector<int> RulesWritten(const JournalEntry& entry) {
    if (entry.printed && entry.rules.size() > 1) return {entry.rules.front()};
    return entry.rules;
}

// One entry's precipitation forecast and what became of it.
struct Outcome {
    bool verified = false;
    bool forecast = false;
    bool observed = false;
    std::optional<bool> persistence;  // the day itself had precipitation
    std::optional<double> climatology;
};

Outcome PrecipitationOutcome(const std::vector<int>& phrases, const DayRecord* day, const DayRecord* next,
                             std::optional<double> climatology) {
    Outcome o;
    bool came = false, unknown = false;
    for (int phrase : phrases) {
        const std::optional<Check> check = CheckOf(phrase);
        if (!check || !ForecastsPrecipitation(*check)) continue;
        o.forecast = true;
        const Verdict verdict = Verify(*check, day, next);
        came = came || verdict == Verdict::Verified;
        unknown = unknown || verdict == Verdict::Unverified;
    }
    if (o.forecast) {
        o.verified = came || !unknown;
        o.observed = came;
    } else if (next) {
        o.verified = true;
        o.observed = Wet(*next);
    }
    if (day) o.persistence = Wet(*day);
    o.climatology = climatology;
    return o;
}

Skill HeidkeAgainst(int entries, double correct, double referenceCorrect) {
    Skill skill{entries, std::nullopt};
    if (entries > referenceCorrect) skill.score = (correct - referenceCorrect) / (entries - referenceCorrect);
    return skill;
}

PrecipitationScore Tally(const std::vector<Outcome>& outcomes) {
    PrecipitationScore s;
    int persistenceEntries = 0, climatologyEntries = 0;
    double persistenceCorrect = 0, persistenceReference = 0, climatologyCorrect = 0, climatologyReference = 0;
    for (const Outcome& o : outcomes) {
        ++s.entries;
        if (!o.verified) {
            ++s.unverified;
            continue;
        }
        Contingency& t = s.table;
        ++(o.forecast ? (o.observed ? t.hits : t.falseAlarms) : (o.observed ? t.misses : t.correctNegatives));
        const bool correct = o.forecast == o.observed;
        if (o.persistence) {
            ++persistenceEntries;
            persistenceCorrect += correct;
            persistenceReference += *o.persistence == o.observed;
        }
        if (o.climatology) {
            ++climatologyEntries;
            climatologyCorrect += correct;
            climatologyReference += o.observed ? *o.climatology : 1 - *o.climatology;
        }
    }
    const Contingency& t = s.table;
    s.pod = Ratio(t.hits, t.hits + t.misses);
    s.far = Ratio(t.falseAlarms, t.hits + t.falseAlarms);
    s.csi = Ratio(t.hits, t.hits + t.misses + t.falseAlarms);
    s.persistence = HeidkeAgainst(persistenceEntries, persistenceCorrect, persistenceReference);
    s.climatology = HeidkeAgainst(climatologyEntries, climatologyCorrect, climatologyReference);
    return s;
}

void ScoreRule(RuleScore& score, int rule, const DayRecord* day, const DayRecord* next) {
    ++score.fired;
    bool failed = false, unknown = false;
    for (int phrase : UnconditionalPhrases({rule})) {
        const std::optional<Check> check = CheckOf(phrase);
        if (!check) continue;
        score.scored = true;
        const Verdict verdict = Verify(*check, day, next);
        failed = failed || verdict == Verdict::Failed;
        unknown = unknown || verdict == Verdict::Unverified;
    }
    if (!score.scored) return;
    ++(failed ? score.failed : unknown ? score.unverified : score.verified);
}

}  // namespace

LogDays::LogDays(const std::vector<LogMonth>& months) {
    for (const LogMonth& m : months) {
        months_[{m.file.year, m.file.month}] = m.days;
        auto& [wet, kept] = daysWetAndKept_[m.file.month];
        for (const DayRecord& day : m.days) {
            wet += Wet(day);
            ++kept;
        }
    }
}

const DayRecord* LogDays::Day(values::CivilDate date) const {
    const auto it = months_.find({date.year, date.month});
    if (it == months_.end() || date.day > static_cast<int>(it->second.size())) return nullptr;
    return &it->second[static_cast<size_t>(date.day - 1)];
}

std::optional<double> LogDays::Climatology(int month) const {
    const auto it = daysWetAndKept_.find(month);
    if (it == daysWetAndKept_.end()) return std::nullopt;
    return Ratio(it->second.first, it->second.second);
}

Scorecard Score(const std::vector<DatedEntry>& entries, const LogDays& log) {
    Scorecard card;
    std::vector<Outcome> all;
    std::map<std::pair<int, int>, std::vector<Outcome>> byMonth;
    std::map<int, RuleScore> rules;
    double brier = 0, brierClimatology = 0;
    int brierClimatologyEntries = 0;
    for (const DatedEntry& dated : entries) {
        const values::CivilDate next = NextDay(dated.date);
        const DayRecord* day = log.Day(dated.date);
        const DayRecord* nextDay = log.Day(next);
        const std::optional<double> climatology = log.Climatology(next.month);
        const std::vector<int> written = UnconditionalPhrases(RulesWritten(dated.entry));

        const Outcome outcome = PrecipitationOutcome(written, day, nextDay, climatology);
        all.push_back(outcome);
        byMonth[{dated.date.year, dated.date.month}].push_back(outcome);

        for (int phrase : written) {
            const std::optional<double> chance = ChanceOf(phrase);
            if (!chance || !nextDay) continue;
            const double observed = Wet(*nextDay) ? 1 : 0;
            ++card.brierEntries;
            brier += (*chance - observed) * (*chance - observed);
            if (climatology) {
                ++brierClimatologyEntries;
                brierClimatology += (*climatology - observed) * (*climatology - observed);
            }
            break;  // one chance an entry
        }

        for (int rule : dated.entry.rules) {
            rules[rule].rule = rule;
            ScoreRule(rules[rule], rule, day, nextDay);
        }
    }
    card.precipitation = Tally(all);
    card.brier = Ratio(brier, card.brierEntries);
    card.brierClimatology = Ratio(brierClimatology, brierClimatologyEntries);
    for (const auto& [number, score] : rules) card.rules.push_back(score);
    for (const auto& [month, outcomes] : byMonth) card.months.push_back({month.first, month.second, Tally(outcomes)});
    return card;
}

}  // namespace nimbrel::companion
