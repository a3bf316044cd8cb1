#include "nimbrel-data/forecast/score_command.h"

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "forecast/journal/journal.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/common/find_ignoring_case.h"
#include "nimbrel-data/common/plain_file.h"
#include "nimbrel-data/forecast/journal_file.h"
#include "nimbrel-data/forecast/scorecard.h"
#include "nimbrel-data/forecast/skill_chart.h"
#include "nimbrel-data/forecast/verification.h"
#include "nimbrel-data/logbook/month_files.h"
#include "values/civil_date.h"

namespace nimbrel::companion {

namespace {

using nlohmann::ordered_json;

struct ScoreOptions {
    std::string dir = ".";
    std::string from, to;
    bool json = false;
};

struct Period {
    std::optional<values::CivilDate> from, to;
    bool Holds(values::CivilDate date) const {
        const int64_t day = values::DaysFromCivil(date);
        return (!from || day >= values::DaysFromCivil(*from)) && (!to || day <= values::DaysFromCivil(*to));
    }
};

// The entries of the journal within the period, in the order written; a damaged line is reported and left out.
std::vector<DatedEntry> EntriesOf(const std::string& file, const std::vector<NumberedLine>& lines, Period period,
                                  const Streams& io) {
    std::vector<DatedEntry> entries;
    for (const NumberedLine& line : lines) {
        std::string problem;
        std::optional<forecast::JournalEntry> entry = forecast::ParseJournalLine(line.text, problem);
        const std::optional<values::CivilDate> date =
            entry ? values::ParseDate(entry->time.substr(0, 10)) : std::nullopt;
        if (entry && !date) problem = "\"time\" does not begin with a date YYYY-MM-DD";
        if (!date) {
            Complain(io, file, line.number, "not a forecast, left out: " + problem);
            continue;
        }
        if (period.Holds(*date)) entries.push_back({*date, std::move(*entry)});
    }
    return entries;
}

std::string Shown(std::optional<double> value) { return value ? Fixed(*value, 3) : "-"; }
ordered_json Json(std::optional<double> value) { return value ? ordered_json(*value) : ordered_json(nullptr); }

std::string Right(const std::string& text, size_t width) {
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}
std::string Right(int number, size_t width) { return Right(std::to_string(number), width); }

std::string Forecasts(int count) { return std::to_string(count) + (count == 1 ? " forecast" : " forecasts"); }

ordered_json Json(const PrecipitationScore& s) {
    ordered_json j;
    j["forecasts"] = s.entries;
    j["unverified"] = s.unverified;
    j["hits"] = s.table.hits;
    j["falseAlarms"] = s.table.falseAlarms;
    j["misses"] = s.table.misses;
    j["correctNegatives"] = s.table.correctNegatives;
    j["pod"] = Json(s.pod);
    j["far"] = Json(s.far);
    j["csi"] = Json(s.csi);
    j["heidke"] = {{"persistence", {{"forecasts", s.persistence.entries}, {"score", Json(s.persistence.score)}}},
                   {"climatology", {{"forecasts", s.climatology.entries}, {"score", Json(s.climatology.score)}}}};
    return j;
}

void PrintJson(std::ostream& output, const std::string& file, const Scorecard& card) {
    ordered_json j;
    j["journal"] = file;
    j["precipitation"] = Json(card.precipitation);
    j["brier"] = {
        {"forecasts", card.brierEntries}, {"score", Json(card.brier)}, {"climatology", Json(card.brierClimatology)}};
    j["rules"] = ordered_json::array();
    for (const RuleScore& r : card.rules) {
        const auto count = [&](int n) { return r.scored ? ordered_json(n) : ordered_json(nullptr); };
        j["rules"].push_back({{"rule", r.rule},
                              {"fired", r.fired},
                              {"verified", count(r.verified)},
                              {"failed", count(r.failed)},
                              {"unverified", count(r.unverified)}});
    }
    j["months"] = ordered_json::array();
    for (const MonthScore& m : card.months) {
        ordered_json month = {{"month", values::IsoMonth({m.year, m.month, 1})}};
        month.update(Json(m.precipitation));
        j["months"].push_back(month);
    }
    output << j.dump(2) << "\n";
}

void PrintText(std::ostream& output, const std::string& file, const std::vector<DatedEntry>& entries,
               const Scorecard& card) {
    const PrecipitationScore& p = card.precipitation;
    const Contingency& t = p.table;
    std::string out = "Forecast journal " + file + ": " + Forecasts(p.entries);
    if (!entries.empty()) {
        const auto earlier = [](const DatedEntry& a, const DatedEntry& b) {
            return values::DaysFromCivil(a.date) < values::DaysFromCivil(b.date);
        };
        const auto [first, last] = std::minmax_element(entries.begin(), entries.end(), earlier);
        out += " from " + values::IsoDate(first->date) + " to " + values::IsoDate(last->date);
    }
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

    out += "Rule  fired  verified  failed  unverified\n";
    for (const RuleScore& r : card.rules) {
        const auto count = [&](int n, size_t width) { return r.scored ? Right(n, width) : Right("-", width); };
        out += Padded("R" + std::to_string(r.rule), 4) + Right(r.fired, 7) + count(r.verified, 10) +
               count(r.failed, 8) + count(r.unverified, 12) + "\n";
    }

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

int Score(const ScoreOptions& o, const Streams& io) {
    Period period;
    for (auto [text, date, option] : {std::tuple{&o.from, &period.from, "--from"}, {&o.to, &period.to, "--to"}}) {
        if (text->empty()) continue;
        *date = values::ParseDate(*text);
        if (!*date) {
            Complain(io, "score: " + std::string(option) + " " + *text + " is not a day written YYYY-MM-DD");
            return kRefused;
        }
    }
    if (period.from && period.to && values::DaysFromCivil(*period.from) > values::DaysFromCivil(*period.to)) {
        Complain(io, "score: --from " + o.from + " comes after --to " + o.to);
        return kRefused;
    }
    std::optional<std::string> file = FindIgnoringCase(o.dir, forecast::kJournalName);
    if (!file) file = FindIgnoringCase(o.dir, forecast::kJournalOffName);
    if (!file) {
        Complain(io, "score: no forecast journal " + std::string(forecast::kJournalName) + " in " + o.dir +
                         " (switch it on with 'nimbrel-data journal on')");
        return kRefused;
    }
    const std::string path = InFolder(o.dir, *file);
    std::string problem;
    const std::optional<std::vector<NumberedLine>> lines = ReadLines(path, problem);
    if (!lines) {
        Complain(io, path, 0, problem);
        return kRefused;
    }
    const std::vector<DatedEntry> entries = EntriesOf(path, *lines, period, io);
    const Scorecard card = companion::Score(entries, LogDays(ReadEveryMonth(o.dir)));
    if (o.json) PrintJson(io.out, *file, card);
    else PrintText(io.out, *file, entries, card);
    return kSuccess;
}

}  // namespace

void AddScoreCommand(CLI::App& app) {
    auto o = std::make_shared<ScoreOptions>();
    CLI::App* sub = app.add_subcommand("score", "The forecast journal verified against the weather log");
    sub->add_option("--from", o->from, "The first day of forecasts to score")->type_name("YYYY-MM-DD");
    sub->add_option("--to", o->to, "The last day of forecasts to score")->type_name("YYYY-MM-DD");
    AddFolderOption(*sub, o->dir);
    sub->add_flag("--json", o->json, "Write JSON instead of text");
    SetAction(*sub, [o](const Streams& io) { return Score(*o, io); });
    const auto n = [](int value) { return std::to_string(value); };
    sub->footer(
        "Each forecast of the journal is checked against the records of its day and the\n"
        "next day in the weather log: rain or snow said or not, clear skies (" +
        n(kClearCoverAtMost) + " % cloud or\nless), overcast (" + n(kOvercastCoverAtLeast) +
        " % or more), colder, warmer or steady by " + n(kTemperatureChangeF) + " F (" + n(kTemperatureChangeC) +
        " C).\nnimbrel-data(1) lists every check.\n");
}

}  // namespace nimbrel::companion
