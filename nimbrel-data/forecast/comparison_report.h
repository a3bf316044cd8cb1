#pragma once
// The forecasters side by side (side_by_side.h) as `score --compare` and `hindcast` write them: one table with a row
// per forecaster (forecasts verified, hits, false alarms, misses, correct negatives, percent correct, POD, FAR, CSI,
// the Heidke skill score against climatology, the Brier score where the forecaster states a probability), the
// forecaster with the highest Heidke score and how many forecasts that rests on (with a warning below
// kForecastsThatDecide), the reliability of the rules' stated chances, and the same table for each month.
#include <nlohmann/json.hpp>

#include <string>

#include "forecast/zambretti.h"
#include "nimbrel-data/forecast/side_by_side.h"

namespace nimbrel::companion {

// What was compared: a journal, or a hindcast of the log.
struct ComparisonSource {
    std::string title;            // the first words of the text: "Forecast journal NIMBFCST.LOG", "Hindcast of ..."
    std::string note;             // a line of the text after the first; none when empty
    bool hindcast = false;        // labels the best line and the JSON
    nlohmann::ordered_json keys;  // the JSON's first keys: {"journal": "NIMBFCST.LOG"}, or the hindcast's
};

std::string ComparisonText(const ComparisonSource& source, forecast::Hemisphere hemisphere, const Comparison& c);
// The keys of `source`, then "hindcast", "forecasts", "hemisphere", "forecasters" (an object for each forecaster,
// every key in every one, null where it does not apply), "best", "reliability" and "months".
nlohmann::ordered_json ComparisonJson(const ComparisonSource& source, forecast::Hemisphere hemisphere,
                                      const Comparison& c);

}  // namespace nimbrel::companion
