#include "nimbrel-data/forecast/score_command.h"

#include <unistd.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "forecast/journal/journal.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/common/plain_file.h"
#include "nimbrel-data/forecast/comparison_report.h"
#include "nimbrel-data/forecast/hemisphere_option.h"
#include "nimbrel-data/forecast/journal_entries.h"
#include "nimbrel-data/forecast/month_log.h"
#include "nimbrel-data/forecast/period.h"
#include "nimbrel-data/forecast/score_format.h"
#include "nimbrel-data/forecast/scorecard.h"
#include "nimbrel-data/forecast/side_by_side.h"
#include "nimbrel-data/forecast/skill_chart.h"
#include "nimbrel-data/forecast/verification.h"
#include "posix/folder_names.h"
#include "values/civil_date.h"

namespace nimbrel::companion {

namespace {

using nlohmann::ordered_json;

struct ScoreOptions {
    std::string dir = ".";
    std::string from, to;
    bool compare = false;
    HemisphereOption hemisphere;
    bool json = false;
};

ordered_json Json(const PrecipitationScore& s) {
    ordered_json j;
    j["forecasts"] = s.entries;
    j["unverified"] = s.unverified;
    j["hits"] = s.table.hits;
    j["falseAlarms"] = s.table.falseAlarms;
    j["misses"] = s.table.misses;
    j["correctNegatives"] = s.table.correctNegatives;
    j["pod"] = JsonOf(s.pod);
    j["far"] = JsonOf(s.far);
    j["csi"] = JsonOf(s.csi);
    j["heidke"] = {{"persistence", {{"forecasts", s.persistence.entries}, {"score", JsonOf(s.persistence.score)}}},
                   {"climatology", {{"forecasts", s.climatology.entries}, {"score", JsonOf(s.climatology.score)}}}};
    return j;
}

void PrintJson(std::ostream& output, const std::string& file, const Scorecard& card) {
    ordered_json j;
    j["journal"] = file;
    j["precipitation"] = Json(card.precipitation);
    j["brier"] = {{"forecasts", card.brierEntries},
                  {"score", JsonOf(card.brier)},
                  {"climatology", JsonOf(card.brierClimatology)}};
    j["rules"] = ordered_json::array();
    for (const RuleScore& r : card.rules) {
        const auto count = [&](int n) { return r.scored ? ordered_json(n) : ordered_json(nullptr); };
        ordered_json rule = {{"rule", r.rule},
                             {"fired", r.fired},
                             {"verified", count(r.verified)},
                             {"failed", count(r.failed)},
                             {"unverified", count(r.unverified)}};
        for (Part part : kParts) {
            const std::optional<PartCounts>& counts = r.parts[static_cast<size_t>(part)];
            rule[std::string(NameOf(part))] = counts ? ordered_json{{"verified", counts->verified},
                                                                    {"failed", counts->failed},
                                                                    {"unverified", counts->unverified}}
                                                     : ordered_json(nullptr);
        }
        j["rules"].push_back(rule);
    }
    j["months"] = ordered_json::array();
    for (const MonthScore& m : card.months) {
        ordered_json month = {{"month", values::IsoMonth({m.year, m.month, 1})}};
        month.update(Json(m.precipitation));
        j["months"].push_back(month);
    }
    output << j.dump(2) << "\n";
}

void PrintText(std::ostream& output, const std::string& file, const Scorecard& card) {
    const PrecipitationScore& p = card.precipitation;
    const Contingency& t = p.table;
    std::string out = "Forecast journal " + file + ": " + Forecasts(p.entries);
    if (card.first) out += " from " + values::IsoDate(*card.first) + " to " + values::IsoDate(*card.last);
    out += "\n" + std::to_string(p.entries - p.unverified) + " verified against the log, " +
           std::to_string(p.unverified) + " unverified (no record for the day they forecast)\n\n";

    out += "Precipitation          came  did not come\n";
    out += "  forecast       " + Right(t.hits, 10) + Right(t.falseAlarms, 14) + "\n";
    out += "  not forecast   " + Right(t.misses, 10) + Right(t.correctNegatives, 14) + "\n\n";
    out += "  POD " + Right(Shown(p.pod), 7) + "  probability of detection: hits / (hits + misses)\n";
    out += "  FAR " + Right(Shown(p.far), 7) + "  false alarm ratio: false alarms / (hits + false alarms)\n";
    out += "  CSI " + Right(Shown(p.csi), 7) + "  critical success index: hits / (hits + misses + false alarms)\n";
    out += "  Heidke skill score " + Right(Shown(p.persistence.score), 7) + " against persistence (" +
           Forecasts(p.persistence.entries) + ")\n";
    out += "                     " + Right(Shown(p.climatology.score), 7) + " against climatology (" +
           Forecasts(p.climatology.entries) + ")\n\n";

    out += "Chances of precipitation: Brier score " + Shown(card.brier) + " over " + Forecasts(card.brierEntries) +
           " (climatology " + Shown(card.brierClimatology) + ")\n\n";

    out += "Rule  fired  verified  failed  unverified  precipitation         sky  temperature\n";
    for (const RuleScore& r : card.rules) {
        const auto count = [&](int n, size_t width) { return r.scored ? Right(n, width) : Right("-", width); };
        out += Padded("R" + std::to_string(r.rule), 4) + Right(r.fired, 7) + count(r.verified, 10) +
               count(r.failed, 8) + count(r.unverified, 12);
        for (auto [part, width] : {std::pair{Part::Precipitation, 15}, {Part::Sky, 12}, {Part::Temperature, 13}}) {
            const std::optional<PartCounts>& c = r.parts[static_cast<size_t>(part)];
            out += Right(
                c ? std::to_string(c->verified) + "/" + std::to_string(c->failed) + "/" + std::to_string(c->unverified)
                  : "-",
                static_cast<size_t>(width));
        }
        out += "\n";
    }
    if (!card.rules.empty())
        out += "A part's figures: verified/failed/unverified; - where the rule says nothing of it.\n";

    out += "\nMonth    forecasts  unverified    POD    FAR    CSI  Heidke: persistence  climatology\n";
    for (const MonthScore& m : card.months) {
        const PrecipitationScore& s = m.precipitation;
        out += values::IsoMonth({m.year, m.month, 1}) + Right(s.entries, 12) + Right(s.unverified, 12) +
               Right(Shown(s.pod), 7) + Right(Shown(s.far), 7) + Right(Shown(s.csi), 7) +
               Right(Shown(s.persistence.score), 21) + Right(Shown(s.climatology.score), 13) + "\n";
    }
    if (!card.months.empty()) out += "\n" + SkillChart(card.months, ColourAllowed(STDOUT_FILENO));
    output << out;
}

// The journal's forecasts beside what Zambretti, persistence and climatology would have said.
int Compare(const ScoreOptions& o, const std::string& file, const Period& period, const LogDays& log,
            const Streams& io) {
    const forecast::Hemisphere hemisphere = ChosenHemisphere(o.hemisphere, io);
    SideBySide sides(log, hemisphere);
    if (!ForEachEntry(InFolder(o.dir, file), period, io, [&sides](const DatedEntry& entry) { sides.Add(entry); }))
        return kRefused;
    const ComparisonSource source{"Forecast journal " + file, "", false, {{"journal", file}}};
    if (o.json) io.out << ComparisonJson(source, hemisphere, sides.Result()).dump(2) << "\n";
    else io.out << ComparisonText(source, hemisphere, sides.Result());
    return kSuccess;
}

int Score(const ScoreOptions& o, const Streams& io) {
    const std::optional<Period> period = PeriodOf(o.from, o.to, "score", io);
    if (!period) return kRefused;
    const std::optional<std::string> file = JournalIn(o.dir, "score", io);
    if (!file) return kRefused;
    const LogDays log(ReadEveryMonth(o.dir));
    if (o.compare) return Compare(o, *file, *period, log, io);
    ScorecardTally tally(log);
    if (!ForEachEntry(InFolder(o.dir, *file), *period, io, [&tally](const DatedEntry& entry) { tally.Add(entry); }))
        return kRefused;
    const Scorecard card = tally.Result();
    if (o.json) PrintJson(io.out, *file, card);
    else PrintText(io.out, *file, card);
    return kSuccess;
}

}  // namespace

void AddScoreCommand(CLI::App& app) {
    auto o = std::make_shared<ScoreOptions>();
    CLI::App* sub = app.add_subcommand("score", "The forecast journal verified against the weather log");
    sub->add_option("--from", o->from, "The first day of forecasts to score")->type_name("YYYY-MM-DD");
    sub->add_option("--to", o->to, "The last day of forecasts to score")->type_name("YYYY-MM-DD");
    AddFolderOption(*sub, o->dir);
    sub->add_flag("--compare", o->compare,
                  "The rules beside the Zambretti forecaster, persistence and climatology, on the same forecasts");
    AddHemisphereOptions(*sub, o->hemisphere);
    sub->add_flag("--json", o->json, "Write JSON instead of text");
    SetAction(*sub, [o](const Streams& io) { return Score(*o, io); });
    const auto n = [](int value) { return std::to_string(value); };
    sub->footer(
        "Each forecast of the journal is checked against the records of its day and the\n"
        "next day in the weather log: rain or snow said or not, clear skies (" +
        n(kClearCoverAtMost) + " % cloud or\nless), overcast (" + n(kOvercastCoverAtLeast) +
        " % or more), colder, warmer or steady by " + n(kTemperatureChangeF) + " F (" + n(kTemperatureChangeC) +
        " C).\nnimbrel-data(1) lists every check; 'nimbrel-data rules' lists the rules.\n\n" + kForecastersHelp);
}

}  // namespace nimbrel::companion
