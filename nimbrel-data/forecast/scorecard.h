#pragma once
// The scorecard of the forecast journal: each entry's forecast verified against the weather log (see
// verification.h), as a contingency table of precipitation with its measures and skill scores, the Brier score of
// the chances of precipitation, and a table per rule and per month. Pure: the entries and the log in, the figures
// out.
//
// The precipitation forecast of an entry is "yes" when a line written says precipitation is possible, continuing
// or likely (the checks that ForecastsPrecipitation), "no" otherwise; it came true when one of those phrases
// verified, or, for a "no", when the next day was dry. Lines that hold only on a condition ("If barometer falls for
// the next 6 hours, then ...") are not scored. An entry whose outcome needs a record the log does not have is
// unverified: counted apart, neither a hit nor a miss.
//
// The Heidke skill score against a reference is (C - E) / (N - E) over the N verified entries the reference can be
// formed for: C the forecasts that came true, E those the reference would get right. Persistence forecasts that
// the next day is as the day itself was (E counts its hits); climatology forecasts precipitation with the log's own
// frequency of precipitation days for the calendar month of the next day, over every year kept (E adds up p for
// the days with precipitation and 1 - p for the others).
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "forecast/journal/journal.h"
#include "nimbrel-data/logbook/month_files.h"
#include "values/civil_date.h"

namespace nimbrel::companion {

struct DatedEntry {
    values::CivilDate date;  // the day the forecast was made
    forecast::JournalEntry entry;
};

// The days of the log by date, and the climatology of each calendar month.
class LogDays {
public:
    explicit LogDays(const std::vector<LogMonth>& months);
    // The record of `date`; nullptr when the log has none.
    const weatherlog::DayRecord* Day(values::CivilDate date) const;
    // The share of the days kept for calendar month 1 to 12 (every year, NOYEAR files included) that have
    // precipitation; nothing when none is kept.
    std::optional<double> Climatology(int month) const;

private:
    std::map<std::pair<int, int>, std::vector<weatherlog::DayRecord>> months_;  // by year and month
    std::map<int, std::pair<int, int>> daysWetAndKept_;                         // by calendar month
};

struct Contingency {
    int hits = 0;              // precipitation forecast, and it came
    int falseAlarms = 0;       // forecast, and it did not come
    int misses = 0;            // not forecast, and it came
    int correctNegatives = 0;  // not forecast, and it did not come
};

// A skill score against a reference forecast, over the verified entries the reference can be formed for.
struct Skill {
    int entries = 0;
    std::optional<double> score;  // nothing without entries, or when the reference is right every time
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

// How often a rule fired (whether its lines were written or a printout left them out) and how often all it says
// that the log can tell came true.
struct RuleScore {
    int rule = 0;
    int fired = 0;
    bool scored = false;  // false for a rule that says nothing the log can tell
    int verified = 0;
    int failed = 0;
    int unverified = 0;
};

struct MonthScore {
    int year = 0;
    int month = 1;
    PrecipitationScore precipitation;
};

struct Scorecard {
    PrecipitationScore precipitation;
    int brierEntries = 0;  // verified entries with a chance of precipitation written
    std::optional<double> brier;
    std::optional<double> brierClimatology;  // the climatology's, over the same entries
    std::vector<RuleScore> rules;            // every rule that fired, by number
    std::vector<MonthScore> months;          // by the month of the entries' dates, in order
};

Scorecard Score(const std::vector<DatedEntry>& entries, const LogDays& log);

}  // namespace nimbrel::companion
