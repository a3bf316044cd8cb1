#pragma once
// The forecasters side by side (side_by_side.h) as `score --compare` and `hindcast` write them: one table with a row
// per forecaster (forecasts verified, hits, false alarms, misses, correct negatives, percent correct, POD, FAR, CSI,
// the Heidke skill score against climatology, the Brier score where the forecaster states a probability), the
// forecaster with the highest Heidke score and how many forecasts that rests on (with a warning below
// kForecastsThatDecide), the reliability of the rules' stated chances, and the same table for each month.
#include <nlohmann/json.hpp>

#include <string>

#include "forecast/rules/zambretti.h"
#include "nimbrel-data/forecast/side_by_side.h"

namespace nimbrel::companion {

// What was compared: a journal, or a hindcast of the log.
struct ComparisonSource {
    std::string title;            // the first words of the text: "Forecast journal NIMBFCST.LOG", "Hindcast of ..."
    std::string note;             // a line of the text after the first; none when empty
    bool hindcast = false;        // labels the best line and the JSON
    nlohmann::ordered_json keys;  // the JSON's first keys: {"journal": "NIMBFCST.LOG"}, or the hindcast's
};

// What each forecaster is, how it is verified and what a few dozen forecasts are worth, for --help.
inline constexpr const char* kForecastersHelp =
    "The forecasters side by side, each verified by precipitation (above 0, or snow\n"
    "Y) on the day after the forecast's, where the log records that day:\n"
    "  rules        the program's own lines, as the scorecard verifies them\n"
    "  zambretti    the Zambretti barometer forecaster of 1915, from the barometer,\n"
    "               its tendency, the wind and the month; precipitation is said by\n"
    "               the letters E G H I K N O P R S U V W X Y Z\n"
    "  persistence  tomorrow as today: precipitation said when the forecast's own\n"
    "               day had it (not verified where that day has no record)\n"
    "  climatology  precipitation said when at least half the other recorded days\n"
    "               of that calendar month had it; that share is its probability\n"
    "The Heidke skill score is taken against the log's climatology; the Brier score\n"
    "where a probability is stated. A few dozen forecasts decide nothing: with 30,\n"
    "one forecast more or less right moves a Heidke score by nearly 0.1, more than\n"
    "forecasters usually differ by; the best is named with the forecasts it rests on.\n";

std::string ComparisonText(const ComparisonSource& source, forecast::Hemisphere hemisphere, const Comparison& c);
// The keys of `source`, then "hindcast", "forecasts", "hemisphere", "forecasters" (an object for each forecaster,
// every key in every one, null where it does not apply), "best", "reliability" and "months".
nlohmann::ordered_json ComparisonJson(const ComparisonSource& source, forecast::Hemisphere hemisphere,
                                      const Comparison& c);

}  // namespace nimbrel::companion
