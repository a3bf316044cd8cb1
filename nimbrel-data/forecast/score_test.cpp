#include "nimbrel-data/forecast/score_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "console/testing/temp_dir.h"
#include "forecast/journal/journal.h"
#include "log/records/month_file.h"
#include "log/records/testing/day_builder.h"
#include "nimbrel-data/logbook/month_files.h"
#include "nimbrel-data/testing/run_command.h"
#include "values/conversions.h"

namespace nimbrel::companion {
namespace {

using nlohmann::json;
using testing::CommandRun;

struct Day {
    int16_t high;
    float precipitation;
    char snow;
    int16_t cover;
};

// The days as American records, numbered from 1.
void WriteMonth(const std::filesystem::path& path, const std::vector<Day>& days) {
    std::ofstream out(path, std::ios::binary);
    int16_t n = 0;
    for (const Day& d : days) {
        const int16_t low = static_cast<int16_t>(d.high - 15);
        out << weatherlog::EncodeDay(
            weatherlog::testing::Day(++n, d.high, low, 30, 45, 40, d.precipitation, d.snow, d.cover));
    }
}

std::string Entry(const char* time, int16_t mb, char tendency, int16_t sky, int16_t wind, bool printed = false) {
    forecast::Observation obs{mb, values::InchesFromMillibars(mb), tendency, 45, 50, wind, sky};
    return forecast::ToJson(forecast::MakeJournalEntry(time, values::UnitSystem::Metric, obs, printed)).dump() + "\n";
}

// The counts of a precipitation score: forecasts, unverified, hits, false alarms, misses, correct negatives.
std::vector<int> Counts(const json& p) {
    return {p["forecasts"], p["unverified"], p["hits"], p["falseAlarms"], p["misses"], p["correctNegatives"]};
}

CommandRun Score(const std::filesystem::path& dir, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--folder", dir.string(), "--json"};
    args.insert(args.end(), more.begin(), more.end());
    return testing::RunCommand(AddScoreCommand, "score", args);
}

// March 2026 of the log: rain on the 2nd and the 7th, snow on the 4th; nothing kept after the 7th. With March 2025
// and the NOYEAR March, 6 of the 15 March days kept have precipitation: a climatology of 0.4. The file of the
// earlier convention for March 2026 is the same month and does not count.
struct Folder {
    Folder() {
        WriteMonth(dir.Path() / "NIM-2026.MAR", {{50, 0, 'N', 20},
                                                 {52, 0.3f, 'N', 80},
                                                 {48, 0, 'N', 90},
                                                 {45, 0.2f, 'Y', 100},
                                                 {47, 0, 'N', 10},
                                                 {60, 0, 'N', 30},
                                                 {58, 0.5f, 'N', 75}});
        WriteMonth(dir.Path() / "nim-2025.mar", {{50, 1, 'N', 90}, {50, 0, 'N', 0}, {50, 0, 'N', 0}});
        WriteMonth(dir.Path() / "NOYEAR.MAR",
                   {{50, 1, 'N', 90}, {50, 1, 'N', 90}, {50, 0, 'N', 0}, {50, 0, 'N', 0}, {50, 0, 'N', 0}});
        WriteMonth(dir.Path() / "NIM 2026.MAR", std::vector<Day>(31, {50, 1, 'Y', 100}));
    }
    void Journal(const std::string& text) const { std::ofstream(dir.Path() / "NIMBFCST.LOG") << text; }
    console::testing::TempDir dir;
};

// The forecasts, with what the log makes of them (each verified against the day after the one it was made on).
std::string KnownJournal() {
    return Entry("2026-03-01T08:00:00", 1012, 'S', 3, 4) +        // R21, rain within 24 h: rain on the 2nd, a hit
           Entry("2026-03-02T08:00:00", 1012, 'S', 3, 7) +        // R18, within 8 h: rain that day, a hit
           Entry("2026-03-03T08:00:00", 1000, 'S', 2, 6) +        // R24, no rain said: snow on the 4th, a miss
           "this line is damaged\n" +                             // line 4, left out
           Entry("2026-03-04T08:00:00", 1030, 'R', 3, 5) +        // no rule: dry on the 5th, a correct negative
           "\n" +                                                 // an empty line is no entry
           Entry("2026-03-05T08:00:00", 1000, 'F', 4, 6) +        // R32, 80 %: dry on the 6th, a false alarm
           Entry("2026-03-06T08:00:00", 1000, 'F', 1, 4) +        // R33, 80 % only if it falls: a miss
           Entry("2026-03-06T18:00:00", 1000, 'F', 4, 6) +        // R32 again: rain on the 7th, a hit
           Entry("2026-03-07T08:00:00", 1000, 'R', 4, 8, true) +  // printed, R25 alone: no 8th, unverified
           Entry("2026-03-10T08:00:00", 1012, 'S', 3, 4) +        // R21: nothing kept, unverified
           Entry("2026-02-28T08:00:00", 1012, 'S', 3, 7);         // R18: no February, the 1st dry: unverified
}

TEST(Score, ContingencyTableAndSkillScoresOfAKnownJournal) {
    Folder folder;
    folder.Journal(KnownJournal());
    const CommandRun run = Score(folder.dir.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "nimbrel-data: " + (folder.dir.Path() / "NIMBFCST.LOG").string() +
                           ":4: not a forecast, left out: not a JSON object\n");
    const json card = json::parse(run.out);
    const json& p = card["precipitation"];
    EXPECT_EQ(Counts(p), (std::vector<int>{10, 3, 3, 1, 2, 1}));
    EXPECT_DOUBLE_EQ(p["pod"], 3.0 / 5);
    EXPECT_DOUBLE_EQ(p["far"], 1.0 / 4);
    EXPECT_DOUBLE_EQ(p["csi"], 3.0 / 6);
    // Of the 7 verified forecasts 4 came true. Persistence, the day as the day before, gets 2 of them right (the
    // 2nd and the 5th); climatology expects 5 x 0.4 + 2 x 0.6 = 3.2 of them right.
    EXPECT_EQ(p["heidke"]["persistence"]["forecasts"], 7);
    EXPECT_DOUBLE_EQ(p["heidke"]["persistence"]["score"], (4 - 2.0) / (7 - 2.0));
    EXPECT_EQ(p["heidke"]["climatology"]["forecasts"], 7);
    EXPECT_DOUBLE_EQ(p["heidke"]["climatology"]["score"], (4 - 3.2) / (7 - 3.2));
    // 80 % twice: dry, then rain.
    EXPECT_EQ(card["brier"]["forecasts"], 2);
    EXPECT_DOUBLE_EQ(card["brier"]["score"], (0.64 + 0.04) / 2);
    EXPECT_DOUBLE_EQ(card["brier"]["climatology"], (0.16 + 0.36) / 2);

    // Every rule that fired, the printout's left-out ones too, and each part of what it says. R24's "Little
    // temperature change" failed by 3 F; R25's clearing and colder need the 8th; R29's rain within 8 hours came the
    // day it was said; R33's increasing clouds came on the 7th; R38's thunder storms need the 8th.
    const json rules = json::parse(R"([
        {"rule":18,"fired":2,"verified":1,"failed":0,"unverified":1,
         "precipitation":{"verified":1,"failed":0,"unverified":1},"sky":null,"temperature":null},
        {"rule":21,"fired":2,"verified":1,"failed":0,"unverified":1,
         "precipitation":{"verified":1,"failed":0,"unverified":1},"sky":null,"temperature":null},
        {"rule":24,"fired":1,"verified":0,"failed":1,"unverified":0,
         "precipitation":null,"sky":null,"temperature":{"verified":0,"failed":1,"unverified":0}},
        {"rule":25,"fired":1,"verified":0,"failed":0,"unverified":1,"precipitation":null,
         "sky":{"verified":0,"failed":0,"unverified":1},"temperature":{"verified":0,"failed":0,"unverified":1}},
        {"rule":29,"fired":1,"verified":1,"failed":0,"unverified":0,
         "precipitation":{"verified":1,"failed":0,"unverified":0},"sky":null,"temperature":null},
        {"rule":32,"fired":3,"verified":1,"failed":1,"unverified":1,
         "precipitation":{"verified":1,"failed":1,"unverified":1},"sky":null,"temperature":null},
        {"rule":33,"fired":1,"verified":1,"failed":0,"unverified":0,
         "precipitation":null,"sky":{"verified":1,"failed":0,"unverified":0},"temperature":null},
        {"rule":38,"fired":1,"verified":0,"failed":0,"unverified":1,
         "precipitation":{"verified":0,"failed":0,"unverified":1},"sky":null,"temperature":null}])");
    EXPECT_EQ(card["rules"], rules);

    ASSERT_EQ(card["months"].size(), 2u);
    EXPECT_EQ(card["months"][0]["month"], "2026-02");
    EXPECT_EQ(Counts(card["months"][0]), (std::vector<int>{1, 1, 0, 0, 0, 0}));
    json march = card["months"][1];
    EXPECT_EQ(march["month"], "2026-03");
    march.erase("month");
    json whole = p;
    whole["forecasts"] = 9;
    whole["unverified"] = 2;
    EXPECT_EQ(march, whole);
}

TEST(Score, ARuleThatSaysNothingTheLogCanTellIsNotScored) {
    Folder folder;
    folder.Journal(Entry("2026-03-01T08:00:00", 1020, 'S', 5, 2));  // R3 and R7: mild, then only if it rises
    const json card = json::parse(Score(folder.dir.Path()).out);
    EXPECT_EQ(card["rules"][0], json::parse(R"({"rule":3,"fired":1,"verified":null,"failed":null,"unverified":null,
                                                "precipitation":null,"sky":null,"temperature":null})"));
    EXPECT_EQ(card["rules"][1]["rule"], 7);
    EXPECT_EQ(card["rules"][1]["verified"], 1);
}

// R1 on the 5th: clear skies came on the 6th (30 %), but not little temperature change (47 F, then 60 F). The
// rule failed as a whole; its sky verified and its temperature failed.
TEST(Score, EachPartOfARuleCountsApart) {
    Folder folder;
    folder.Journal(Entry("2026-03-05T08:00:00", 1030, 'S', 1, 4));
    const json card = json::parse(Score(folder.dir.Path()).out);
    EXPECT_EQ(card["rules"], json::parse(R"([{"rule":1,"fired":1,"verified":0,"failed":1,"unverified":0,
        "precipitation":null,"sky":{"verified":1,"failed":0,"unverified":0},
        "temperature":{"verified":0,"failed":1,"unverified":0}}])"));
    const CommandRun text = testing::RunCommand(AddScoreCommand, "score", {"--folder", folder.dir.Path().string()});
    EXPECT_NE(text.out.find("\nRule  fired  verified  failed  unverified  precipitation         sky  temperature\n"
                            "R1        1         0       1           0              -       1/0/0        0/1/0\n"),
              std::string::npos)
        << text.out;
}

TEST(Score, ThePeriodChoosesTheForecastsByTheirDay) {
    Folder folder;
    folder.Journal(KnownJournal());
    const json card = json::parse(Score(folder.dir.Path(), {"--from", "2026-03-02", "--to", "2026-03-05"}).out);
    EXPECT_EQ(Counts(card["precipitation"]), (std::vector<int>{4, 0, 1, 1, 1, 1}));

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case refusals[] = {
        {{"--from", "2026-02-30"}, "nimbrel-data: score: --from 2026-02-30 is not a day written YYYY-MM-DD\n"},
        {{"--to", "March"}, "nimbrel-data: score: --to March is not a day written YYYY-MM-DD\n"},
        {{"--from", "2026-03-05", "--to", "2026-03-04"},
         "nimbrel-data: score: --from 2026-03-05 comes after --to 2026-03-04\n"},
    };
    for (const Case& c : refusals) {
        const CommandRun run = Score(folder.dir.Path(), c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(run.out, "");
    }
}

TEST(Score, TheJournalSwitchedOffIsScoredTooAndNoJournalIsAFinding) {
    Folder folder;
    const CommandRun none = Score(folder.dir.Path());
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("no forecast journal NIMBFCST.LOG in "), std::string::npos) << none.err;
    EXPECT_NE(none.err.find("'nimbrel-data journal on'"), std::string::npos) << none.err;

    std::ofstream(folder.dir.Path() / "nimbfcst.off") << KnownJournal();
    const CommandRun off = Score(folder.dir.Path());
    EXPECT_EQ(off.status, 0);
    EXPECT_EQ(json::parse(off.out)["journal"], "nimbfcst.off");
    EXPECT_EQ(json::parse(off.out)["precipitation"]["hits"], 3);
}

TEST(Score, TheTextScorecard) {
    Folder folder;
    folder.Journal(KnownJournal());
    const CommandRun run = testing::RunCommand(AddScoreCommand, "score", {"--folder", folder.dir.Path().string()});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1),
              "Forecast journal NIMBFCST.LOG: 10 forecasts from 2026-02-28 to 2026-03-10\n");
    const char* const lines[] = {
        "\n  forecast                3             1\n",
        "\n  not forecast            2             1\n",
        "\n  POD   0.600  probability of detection: hits / (hits + misses)\n",
        "\n  Heidke skill score   0.400 against persistence (7 forecasts)\n",
        "\nR24       1         0       1           0              -           -        0/1/0\n",
        "\n2026-03           9           2  0.600  0.250  0.500                0.400        0.211\n",
        "\n2026-03                      │████                   0.211\n",  // the skill by month
        "\n2026-03  ████████████████████████                    0.600\n",
    };
    for (const char* line : lines) EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
}

// score --compare on the known journal: the rules as the scorecard counts them, beside the three other
// forecasters, every key in every forecaster's object.
TEST(Score, TheForecastersSideBySide) {
    Folder folder;
    folder.Journal(KnownJournal());
    const CommandRun run = Score(folder.dir.Path(), {"--compare", "--hemisphere", "north"});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::ordered_json card = nlohmann::ordered_json::parse(run.out);
    std::vector<std::string> keys;
    for (const auto& [key, value] : card.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"journal", "hindcast", "forecasts", "hemisphere", "forecasters", "best",
                                              "reliability", "months"}));
    EXPECT_EQ(card["hindcast"], false);
    EXPECT_EQ(card["forecasts"], 10);
    const std::vector<std::string> measures = {
        "verified", "hits", "false_alarms", "misses", "correct_negatives", "percent_correct", "pod",
        "far",      "csi",  "heidke",       "brier"};
    std::vector<std::string> names;
    for (const auto& [name, forecaster] : card["forecasters"].items()) {
        names.push_back(name);
        std::vector<std::string> got;
        for (const auto& [key, value] : forecaster.items()) got.push_back(key);
        EXPECT_EQ(got, measures) << name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"rules", "zambretti", "persistence", "climatology"}));

    // The rules' figures are the scorecard's: 7 verified, 3 hits, 1 false alarm, 2 misses, 1 correct negative.
    const auto& rules = card["forecasters"]["rules"];
    EXPECT_EQ(rules["verified"], 7);
    EXPECT_EQ(rules["hits"], 3);
    EXPECT_EQ(rules["false_alarms"], 1);
    EXPECT_EQ(rules["misses"], 2);
    EXPECT_EQ(rules["correct_negatives"], 1);
    EXPECT_DOUBLE_EQ(rules["percent_correct"].get<double>(), 400.0 / 7);
    EXPECT_DOUBLE_EQ(rules["heidke"].get<double>(), (4 - 3.2) / (7 - 3.2));
    EXPECT_DOUBLE_EQ(rules["brier"].get<double>(), (0.64 + 0.04) / 2);
    EXPECT_TRUE(card["forecasters"]["zambretti"]["brier"].is_null());
    EXPECT_TRUE(card["forecasters"]["persistence"]["brier"].is_null());
    EXPECT_FALSE(card["forecasters"]["climatology"]["brier"].is_null());
    // Zambretti is verified by the next day alone, February 28th's too (the rules' "within 8 hours" wanted the
    // 28th itself); persistence needs the forecast's own day, which the 28th has not.
    EXPECT_EQ(card["forecasters"]["zambretti"]["verified"], 8);
    EXPECT_EQ(card["forecasters"]["persistence"]["verified"], 7);

    ASSERT_TRUE(card["best"].is_object());
    EXPECT_EQ(card["best"]["fewer_than_30"], true);
    EXPECT_EQ(card["reliability"].size(), 4u);
    EXPECT_EQ(card["reliability"][3],
              nlohmann::ordered_json::parse(R"({"probability":0.8,"forecasts":2,"wet":1,"frequency":0.5})"));
    ASSERT_EQ(card["months"].size(), 2u);
    EXPECT_EQ(card["months"][1]["month"], "2026-03");
    EXPECT_EQ(card["months"][1]["forecasters"]["rules"]["verified"], 7);

    const CommandRun plain = testing::RunCommand(AddScoreCommand, "score",
                                                 {"--folder", folder.dir.Path().string(), "--compare", "--southern"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    for (
        const char* line : {
            "Forecast journal NIMBFCST.LOG: 10 forecasts from 2026-02-28 to 2026-03-10\n",
            "\nrules               7      3       1       2          1     57.1  0.600  0.250  0.500   0.211   0.340\n",
            "\nWarning: fewer than 30 forecasts decide nothing",
            "\n    80 %          2         1               0.500\n",
            "\n2026-03  rules               7      3       1       2          1     57.1",
        })
        EXPECT_NE(plain.out.find(line), std::string::npos) << line << plain.out;
}

// A short last record is no day, a month holds 31 days at most, and a folder with a month's name is no month.
TEST(MonthLog, TheDaysOfEachMonthFile) {
    console::testing::TempDir dir;
    WriteMonth(dir.Path() / "NIM-2026.JAN", std::vector<Day>(40, {50, 0, 'N', 0}));
    WriteMonth(dir.Path() / "NIM-2026.FEB", std::vector<Day>(3, {50, 0, 'N', 0}));
    std::filesystem::resize_file(dir.Path() / "NIM-2026.FEB", 2 * weatherlog::kRecordSize + 20);
    std::filesystem::create_directory(dir.Path() / "NIM-2026.MAR");
    std::map<int, size_t> days;
    for (const LogMonth& m : ReadEveryMonth(dir.Path())) days[m.file.month] = m.days.size();
    EXPECT_EQ(days, (std::map<int, size_t>{{1, 31}, {2, 2}}));
}

}  // namespace
}  // namespace nimbrel::companion
