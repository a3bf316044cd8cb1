#pragma once
// The scorecard of the forecast journal: each entry's forecast verified against the weather log (see
// verification.h), as a contingency table of precipitation with its measures and skill scores, the Brier score of
// the chances of precipitation, and a table per rule and per month. Pure: the entries in, one at a time (so that a
// journal of any length is scored in constant memory), and the figures out.
//
// The precipitation forecast of an entry is "yes" when a line written says precipitation is possible, continuing
// or likely (the checks that ForecastsPrecipitation), "no" otherwise; it came true when one of those phrases
// verified, or, for a "no", when the next day was dry (RulesVerdict of forecasters.h). Lines that hold only on a
// condition ("If barometer falls for the next 6 hours, then ...") are not scored. An entry whose outcome needs a
// record the log does not have is unverified: counted apart, neither a hit nor a miss.
//
// The Heidke skill score against a reference is (C - E) / (N - E) over the N verified entries the reference can be
// formed for: C the forecasts that came true, E those the reference would get right. Persistence forecasts that
// the next day is as the day itself was (E counts its hits); climatology forecasts precipitation with the log's own
// frequency of precipitation days for the calendar month of the next day, over every year kept (E adds up p for
// the days with precipitation and 1 - p for the others).
#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "forecast/journal/journal.h"
#include "nimbrel-data/forecast/forecaster_scores.h"
#include "nimbrel-data/forecast/month_log.h"
#include "nimbrel-data/forecast/period.h"
#include "nimbrel-data/forecast/verification.h"
#include "values/civil_date.h"

namespace nimbrel::companion {

struct DatedEntry {
    values::CivilDate date;  // the day the forecast was made
    forecast::JournalEntry entry;
};

struct PrecipitationScore {
    int entries = 0;     // the entries of the period
    int unverified = 0;  // the entries without a record for the day they forecast
    Contingency table;
    std::optional<double> pod;  // probability of detection: hits / (hits + misses)
    std::optional<double> far;  // false alarm ratio: false alarms / (hits + false alarms)
    std::optional<double> csi;  // critical success index: hits / (hits + misses + false alarms)
    Skill persistence;
    Skill climatology;
};

// How the checks of one part of a rule came out: the part verified when all its checks did, failed when one failed.
struct PartCounts {
    int verified = 0;
    int failed = 0;
    int unverified = 0;
    bool operator==(const PartCounts&) const = default;
};

// How often a rule fired (whether its lines were written or a printout left them out), how often all it says that
// the log can tell came true, and the same for each part of what it says.
struct RuleScore {
    int rule = 0;
    int fired = 0;
    bool scored = false;  // false for a rule that says nothing the log can tell
    int verified = 0;
    int failed = 0;
    int unverified = 0;
    std::array<std::optional<PartCounts>, kParts.size()> parts;  // by Part; nothing for a part the rule says nothing of
};

struct MonthScore {
    int year = 0;
    int month = 1;
    PrecipitationScore precipitation;
};

struct Scorecard {
    PrecipitationScore precipitation;
    std::optional<values::CivilDate> first, last;  // the days of the earliest and the latest entry
    int brierEntries = 0;                          // verified entries with a chance of precipitation written
    std::optional<double> brier;
    std::optional<double> brierClimatology;  // the climatology's, over the same entries
    std::vector<RuleScore> rules;            // every rule that fired, by number
    std::vector<MonthScore> months;          // by the month of the entries' dates, in order
};

class ScorecardTally {
public:
    explicit ScorecardTally(const LogDays& log) : log_(log) {}
    void Add(const DatedEntry& entry);
    Scorecard Result() const;

private:
    struct Precipitation {
        int entries = 0;
        int unverified = 0;
        Contingency table;
        HeidkeTally persistence, climatology;
        PrecipitationScore Result() const;
    };

    const LogDays& log_;
    DateSpan span_;
    Precipitation all_;
    std::map<std::pair<int, int>, Precipitation> months_;  // by year and month
    BrierTally brier_, brierClimatology_;
    std::map<int, RuleScore> rules_;
};

}  // namespace nimbrel::companion
