#pragma once
// The forecasters of forecasters.h scored side by side on the same forecasts and the same verifying days, overall
// and month by month (by the month of the forecast's day), with the reliability of the rules' stated chances of
// precipitation. Forecasts are added one at a time, so that a journal of any length is scored in constant memory.
//
// Each forecaster's Heidke skill score is taken against the log's climatology as the scorecard takes it: the share
// of every recorded day of the verifying day's calendar month that have precipitation (that day included; the
// climatology forecaster leaves it out of its own forecast only).
#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "forecast/rules/zambretti.h"
#include "nimbrel-data/forecast/forecaster_scores.h"
#include "nimbrel-data/forecast/forecasters.h"
#include "nimbrel-data/forecast/period.h"
#include "nimbrel-data/forecast/scorecard.h"
#include "values/civil_date.h"

namespace nimbrel::companion {

// Fewer verified forecasts than this decide nothing about which forecaster suits a place.
inline constexpr int kForecastsThatDecide = 30;

struct ForecasterScore {
    Contingency table;  // of the verified forecasts
    Skill heidke;       // against climatology
    int brierEntries = 0;
    std::optional<double> brier;  // nothing for a forecaster that states no probability
};
using ForecasterScores = std::array<ForecasterScore, kForecasters.size()>;  // in the order of kForecasters

// How often precipitation followed a stated chance of it.
struct ReliabilityRow {
    double probability = 0;
    int forecasts = 0;
    int wet = 0;
    std::optional<double> Frequency() const { return Ratio(wet, forecasts); }
};

struct MonthComparison {
    int year = 0;
    int month = 1;
    ForecasterScores forecasters;
};

struct Comparison {
    int forecasts = 0;
    std::optional<values::CivilDate> first, last;  // the days of the earliest and the latest forecast
    ForecasterScores forecasters;
    std::vector<MonthComparison> months;      // in order
    std::vector<ReliabilityRow> reliability;  // every chance the rule table states, lowest first
};

// The forecasters with the highest Heidke skill score (more than one when they tie), and the fewest verified
// forecasts any of them rests on; nothing when no forecaster has a score.
struct Best {
    std::vector<Forecaster> forecasters;
    double heidke = 0;
    int verified = 0;
};
std::optional<Best> BestOf(const ForecasterScores& scores);

class SideBySide {
public:
    SideBySide(const LogDays& log, forecast::Hemisphere hemisphere);
    void Add(const DatedEntry& forecast);
    Comparison Result() const;

private:
    struct Tally {
        std::array<Contingency, kForecasters.size()> tables;
        std::array<HeidkeTally, kForecasters.size()> heidke;
        std::array<BrierTally, kForecasters.size()> brier;
        void Add(Forecaster forecaster, const ForecasterVerdict& verdict, std::optional<double> reference);
        ForecasterScores Scores() const;
    };

    const LogDays& log_;
    forecast::Hemisphere hemisphere_;
    int forecasts_ = 0;
    DateSpan span_;
    Tally all_;
    std::map<std::pair<int, int>, Tally> months_;    // by year and month
    std::map<double, std::pair<int, int>> chances_;  // the rules' chances: forecasts, and those followed by wet
};

}  // namespace nimbrel::companion
