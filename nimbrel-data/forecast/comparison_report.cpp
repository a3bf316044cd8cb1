#include "nimbrel-data/forecast/comparison_report.h"

#include <cmath>

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/forecast/hemisphere_option.h"
#include "nimbrel-data/forecast/score_format.h"
#include "values/civil_date.h"

namespace nimbrel::companion {

namespace {

using nlohmann::ordered_json;

constexpr size_t kNameWidth = 12;
constexpr size_t kMonthWidth = 9;

// The two lines of the table's head; with `months`, a column for the month first.
std::string Header(bool months) {
    const std::string month = months ? Padded("Month", kMonthWidth) : "";
    std::string line1 = month + Padded("", kNameWidth) + Right("verified", 9) + Right("hits", 7) + Right("false", 8) +
                        Right("misses", 8) + Right("correct", 11) + Right("percent", 9) + Right("POD", 7) +
                        Right("FAR", 7) + Right("CSI", 7) + Right("Heidke", 8) + Right("Brier", 8);
    std::string line2 = std::string(month.size() + kNameWidth + 9 + 7, ' ') + Right("alarms", 8) + Right("", 8) +
                        Right("negatives", 11) + Right("correct", 9);
    return line1 + "\n" + line2 + "\n";
}

std::string Row(const std::string& name, const ForecasterScore& s) {
    const Contingency& t = s.table;
    return Padded(name, kNameWidth) + Right(t.Verified(), 9) + Right(t.hits, 7) + Right(t.falseAlarms, 8) +
           Right(t.misses, 8) + Right(t.correctNegatives, 11) + Right(Shown(t.PercentCorrect(), 1), 9) +
           Right(Shown(t.Pod()), 7) + Right(Shown(t.Far()), 7) + Right(Shown(t.Csi()), 7) +
           Right(Shown(s.heidke.score), 8) + Right(Shown(s.brier), 8) + "\n";
}

// A row for each forecaster; with `month`, the month before the first.
std::string Table(const ForecasterScores& scores, const std::string& month = "") {
    std::string out;
    for (Forecaster forecaster : kForecasters) {
        if (!month.empty()) out += Padded(forecaster == kForecasters.front() ? month : "", kMonthWidth);
        out += Row(std::string(NameOf(forecaster)), scores[static_cast<size_t>(forecaster)]);
    }
    return out;
}

std::string Names(const std::vector<Forecaster>& forecasters) {
    std::string names;
    for (size_t i = 0; i < forecasters.size(); ++i) {
        if (i > 0) names += i + 1 == forecasters.size() ? " and " : ", ";
        names += NameOf(forecasters[i]);
    }
    return names;
}

std::string BestText(const std::optional<Best>& best, bool hindcast) {
    const std::string where = hindcast ? "this hindcast of the log" : "this log";
    if (!best) return "No forecaster has a Heidke skill score on " + where + " yet.\n";
    std::string out = "Highest Heidke skill score on " + where + ": " + Names(best->forecasters) +
                      (best->forecasters.size() > 1 ? " tie at " : ", ") + Fixed(best->heidke, 3) + ", resting on " +
                      Forecasts(best->verified) + ".\n";
    if (best->verified < kForecastsThatDecide)
        out += "Warning: fewer than " + std::to_string(kForecastsThatDecide) +
               " forecasts decide nothing; with a few days more the order can change.\n";
    return out;
}

std::string Percent(double probability) { return std::to_string(std::lround(probability * 100)) + " %"; }

ordered_json Json(const ForecasterScore& s) {
    const Contingency& t = s.table;
    return {{"verified", t.Verified()},
            {"hits", t.hits},
            {"false_alarms", t.falseAlarms},
            {"misses", t.misses},
            {"correct_negatives", t.correctNegatives},
            {"percent_correct", JsonOf(t.PercentCorrect())},
            {"pod", JsonOf(t.Pod())},
            {"far", JsonOf(t.Far())},
            {"csi", JsonOf(t.Csi())},
            {"heidke", JsonOf(s.heidke.score)},
            {"brier", JsonOf(s.brier)}};
}

ordered_json Json(const ForecasterScores& scores) {
    ordered_json j = ordered_json::object();
    for (Forecaster forecaster : kForecasters)
        j[std::string(NameOf(forecaster))] = Json(scores[static_cast<size_t>(forecaster)]);
    return j;
}

}  // namespace

std::string ComparisonText(const ComparisonSource& source, forecast::Hemisphere hemisphere, const Comparison& c) {
    std::string out = source.title + ": " + Forecasts(c.forecasts);
    if (c.first) out += " from " + values::IsoDate(*c.first) + " to " + values::IsoDate(*c.last);
    if (!source.note.empty()) out += "\n" + source.note;
    out += "\nEach forecaster verified against the record of the day after each forecast; Zambretti in the ";
    out += hemisphere == forecast::Hemisphere::South ? "southern hemisphere.\n\n" : "northern hemisphere.\n\n";
    out += Header(false) + Table(c.forecasters) + "\n";
    out += BestText(BestOf(c.forecasters), source.hindcast) + "\n";

    out += "The rules' chances of precipitation: how often precipitation followed each\n";
    out += "  chance  forecasts  followed  observed frequency\n";
    for (const ReliabilityRow& row : c.reliability)
        out += Right(Percent(row.probability), 8) + Right(row.forecasts, 11) + Right(row.wet, 10) +
               Right(Shown(row.Frequency()), 20) + "\n";

    if (!c.months.empty()) out += "\n" + Header(true);
    for (const MonthComparison& m : c.months) out += Table(m.forecasters, values::IsoMonth({m.year, m.month, 1}));
    return out;
}

ordered_json ComparisonJson(const ComparisonSource& source, forecast::Hemisphere hemisphere, const Comparison& c) {
    ordered_json j = source.keys.is_object() ? source.keys : ordered_json::object();
    j["hindcast"] = source.hindcast;
    j["forecasts"] = c.forecasts;
    j["hemisphere"] = NameOf(hemisphere);
    j["forecasters"] = Json(c.forecasters);
    const std::optional<Best> best = BestOf(c.forecasters);
    if (best) {
        ordered_json names = ordered_json::array();
        for (Forecaster forecaster : best->forecasters) names.push_back(NameOf(forecaster));
        j["best"] = {{"forecasters", names},
                     {"heidke", best->heidke},
                     {"verified", best->verified},
                     {"fewer_than_30", best->verified < kForecastsThatDecide}};
    } else {
        j["best"] = nullptr;
    }
    j["reliability"] = ordered_json::array();
    for (const ReliabilityRow& row : c.reliability)
        j["reliability"].push_back({{"probability", row.probability},
                                    {"forecasts", row.forecasts},
                                    {"wet", row.wet},
                                    {"frequency", JsonOf(row.Frequency())}});
    j["months"] = ordered_json::array();
    for (const MonthComparison& m : c.months)
        j["months"].push_back(
            {{"month", values::IsoMonth({m.year, m.month, 1})}, {"forecasters", Json(m.forecasters)}});
    return j;
}

}  // namespace nimbrel::companion
