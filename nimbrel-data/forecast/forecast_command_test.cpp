#include "nimbrel-data/forecast/forecast_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "forecast/forecast.h"
#include "kit/testing/test_console.h"
#include "nimbrel-data/testing/run_command.h"

namespace nimbrel::companion {
namespace {

using Lines = std::vector<std::string>;
using testing::CommandRun;

struct Readings {
    const char* unit;
    const char* barometer;
    const char* tendency;
    const char* temp;
    const char* humidity;
    const char* wind;
    const char* sky;
};

CommandRun Forecast(const Readings& r, bool json = false) {
    std::vector<std::string> args = {"--unit",   r.unit,   "--barometer", r.barometer,  "--tendency",
                                     r.tendency, "--temp", r.temp,        "--humidity", r.humidity,
                                     "--wind",   r.wind,   "--sky",       r.sky};
    if (json) args.push_back("--json");
    return testing::RunCommand(AddForecastCommand, "forecast", args);
}

// The forecast lines of the program's report screen, the readings typed into its dialogue: the rows below the
// line of dashes, down to the empty one or the prompt that follows them.
Lines OnTheReportScreen(const Readings& r) {
    kit::testing::TestConsole t;
    t.WriteFile("NIMB.CFG", "\"Millbrook\",\"IL\",\"n\",\"1\"\r\n");
    t.Keys(r.unit, " ", r.barometer, "\r", r.tendency, r.temp, "\r", r.humidity, "\r", r.wind, "\r", r.sky, "\r", "\r");
    location::Location location;
    values::UnitSystem units = values::UnitSystem::Unset;
    EXPECT_THROW(forecast::GetForecast(t.con, location, units), console::testing::KeysExhausted);
    Lines lines;
    int row = 7;
    while (row <= 24 && t.Row(row).rfind("   ---", 0) != 0) ++row;
    for (++row; row <= 24 && !t.Row(row).empty() && t.Row(row).find("Press any key") == std::string::npos; ++row)
        lines.push_back(t.Row(row));
    return lines;
}

Lines LinesOf(const std::string& out) {
    Lines lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// One set of readings for each rule, both units, from the band limits to odd temperatures; together they reach
// every rule of the table.
const Readings kEveryRule[] = {
    {"A", "30.5", "S", "45", "50", "3", "1"},   // R1
    {"A", "30.12", "R", "45", "50", "1", "1"},  // R2, R8
    {"M", "1020", "S", "45", "50", "2", "5"},   // R3, R7
    {"M", "1016", "R", "45", "50", "2", "4"},   // R4, R6
    {"M", "1022", "S", "-5", "50", "7", "1"},   // R5, R8
    {"M", "1020", "F", "45", "50", "1", "1"},   // R8 alone
    {"M", "1020", "S", "45", "50", "4", "3"},   // R9
    {"M", "1020", "S", "45", "50", "7", "3"},   // R6, R10
    {"M", "1020", "F", "45", "50", "3", "4"},   // R11
    {"M", "1020", "S", "45", "50", "5", "2"},   // R12
    {"A", "29.9", "S", "35", "50", "1", "1"},   // R13, R16: 1013 mb
    {"M", "1009", "R", "2", "50", "1", "4"},    // R14
    {"M", "1012", "S", "45", "50", "8", "5"},   // R15
    {"M", "1012", "S", "45", "50", "7", "2"},   // R17
    {"M", "1015", "F", "45", "50", "2", "3"},   // R18
    {"M", "1012", "S", "45", "50", "3", "3"},   // R19
    {"M", "1012", "S", "45", "50", "3", "4"},   // R20
    {"M", "1012", "F", "45", "50", "4", "3"},   // R21
    {"M", "1012", "R", "45", "50", "4", "2"},   // R22
    {"A", "29.5", "S", "-40", "50", "1", "1"},  // R23: 999 mb
    {"M", "1008", "S", "45", "50", "6", "2"},   // R24
    {"M", "1000", "R", "45", "50", "8", "4"},   // R25, R29, R32, R38
    {"M", "1000", "S", "45", "50", "6", "5"},   // R26, R31
    {"M", "1000", "S", "45", "50", "5", "4"},   // R27, R35
    {"M", "1000", "S", "130", "50", "7", "1"},  // R28
    {"M", "1000", "S", "45", "50", "7", "5"},   // R30
    {"M", "800", "F", "45", "50", "6", "4"},    // R32
    {"M", "1000", "F", "45", "50", "4", "1"},   // R33
    {"M", "1000", "F", "45", "50", "1", "4"},   // R32, R34
    {"M", "1000", "S", "45", "50", "3", "5"},   // R36
    {"M", "1000", "S", "45", "50", "2", "3"},   // R37
};

TEST(ForecastCommand, EveryRuleFromOptionsAsTheReportScreenShowsIt) {
    std::set<int> reached;
    for (const Readings& r : kEveryRule) {
        SCOPED_TRACE(::testing::Message() << r.unit << " " << r.barometer << " " << r.tendency << " " << r.temp
                                          << " wind " << r.wind << " sky " << r.sky);
        const CommandRun text = Forecast(r);
        EXPECT_EQ(text.status, 0) << text.err;
        EXPECT_EQ(LinesOf(text.out), OnTheReportScreen(r));

        const nlohmann::json json = nlohmann::json::parse(Forecast(r, true).out);
        for (int rule : json["rules"]) reached.insert(rule);
        EXPECT_EQ(json["lines"].size(), json["phrases"].size());
    }
    std::set<int> all;
    for (int rule = 1; rule <= 38; ++rule) all.insert(rule);
    EXPECT_EQ(reached, all);
}

TEST(ForecastCommand, NoMatchingRuleGivesTheDefaultLine) {
    const CommandRun run = Forecast({"M", "1030", "R", "45", "50", "5", "3"});
    EXPECT_EQ(run.out, "    Little change in forecast.\n");
    const nlohmann::json json = nlohmann::json::parse(Forecast({"M", "1030", "R", "45", "50", "5", "3"}, true).out);
    EXPECT_EQ(json["rules"], nlohmann::json::array());
    EXPECT_EQ(json["lines"], nlohmann::json::array({"    Little change in forecast."}));
}

// The readings are taken as the dialogue takes them: whole-number fields rounded halves to even, then held to
// the same ranges, the ends accepted.
TEST(ForecastCommand, ReadingsTheDialogueRefusesAreRefused) {
    struct Case {
        Readings r;
        int status;
        std::string message;
    };
    const std::string p = "nimbrel-data: forecast: ";
    const Case cases[] = {
        {{"A", "27", "S", "45", "50", "3", "1"}, 0, ""},
        {{"a", "34", "s", "45", "50", "3", "1"}, 0, ""},
        {{"A", "26.99", "S", "45", "50", "3", "1"}, 1, p + "the barometer must read from 27 to 34 inches of mercury\n"},
        {{"A", "34.01", "S", "45", "50", "3", "1"}, 1, p + "the barometer must read from 27 to 34 inches of mercury\n"},
        {{"A", "nan", "S", "45", "50", "3", "1"}, 1, p + "the barometer must read from 27 to 34 inches of mercury\n"},
        {{"M", "800", "S", "45", "50", "3", "1"}, 0, ""},
        {{"M", "1150.4", "S", "45", "50", "3", "1"}, 0, ""},
        {{"M", "799.5", "S", "45", "50", "3", "1"}, 0, ""},  // 800, halves to even
        {{"M", "799.4", "S", "45", "50", "3", "1"}, 1, p + "the barometer must read from 800 to 1150 millibars\n"},
        {{"M", "1151", "S", "45", "50", "3", "1"}, 1, p + "the barometer must read from 800 to 1150 millibars\n"},
        {{"M", "1000", "S", "32767", "50", "3", "1"}, 0, ""},
        {{"M", "1000", "S", "32767.5", "50", "3", "1"},
         1,
         p + "the temperature must be a whole number from -32768 to 32767\n"},
        {{"M", "1000", "S", "45", "0.5", "3", "1"}, 1, p + "the humidity must be from 1 to 100 percent\n"},
        {{"M", "1000", "S", "45", "100.5", "3", "1"}, 0, ""},  // 100, halves to even
        {{"M", "1000", "S", "45", "101", "3", "1"}, 1, p + "the humidity must be from 1 to 100 percent\n"},
        {{"M", "1000", "S", "45", "50", "0", "1"}, 1, p + "the wind must be from 1 to 8\n"},
        {{"M", "1000", "S", "45", "50", "9", "1"}, 1, p + "the wind must be from 1 to 8\n"},
        {{"M", "1000", "S", "45", "50", "8", "0"}, 1, p + "the sky must be from 1 to 5\n"},
        {{"M", "1000", "S", "45", "50", "8", "6"}, 1, p + "the sky must be from 1 to 5\n"},
        {{"X", "1000", "S", "45", "50", "8", "5"}, 2, ""},
        {{"M", "1000", "U", "45", "50", "8", "5"}, 2, ""},
        {{"M", "high", "S", "45", "50", "8", "5"}, 2, ""},
    };
    for (const Case& c : cases) {
        const CommandRun run = Forecast(c.r);
        SCOPED_TRACE(::testing::Message() << c.r.unit << " " << c.r.barometer << " " << c.r.temp << " " << c.r.humidity
                                          << " " << c.r.wind << " " << c.r.sky);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out.empty(), c.status != 0);
        if (c.status == 1) {
            EXPECT_EQ(run.err, c.message);
        }
    }
}

// XDG_CONFIG_HOME set to a folder of the test's own for as long as it lives, so that the place `sun --save`
// stored is the test's.
class SettingsFolder {
public:
    SettingsFolder() {
        const char* before = std::getenv("XDG_CONFIG_HOME");
        if (before) before_ = before;
        setenv("XDG_CONFIG_HOME", dir_.Path().c_str(), 1);
    }
    ~SettingsFolder() {
        if (before_) setenv("XDG_CONFIG_HOME", before_->c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
    }
    void Place(const std::string& text) const {
        std::filesystem::create_directories(dir_.Path() / "nimbrel");
        std::ofstream(dir_.Path() / "nimbrel" / "place") << text;
    }

private:
    console::testing::TempDir dir_;
    std::optional<std::string> before_;
};

CommandRun Zambretti(std::vector<std::string> args) {
    args.insert(args.begin(), {"--method", "zambretti"});
    return testing::RunCommand(AddForecastCommand, "forecast", args);
}

// The worked examples of the published forecaster that Nimbrel's readings can give (a wind from one of the eight
// points), the season from --date; then the hemisphere of the stored place, and the options that override it.
TEST(ForecastCommand, TheZambrettiForecaster) {
    SettingsFolder settings;
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        {{"--unit", "M", "--barometer", "1000", "--tendency", "F", "--wind", "2", "--date", "2026-01-15"},
         "V Rain at times, very unsettled\n"},
        {{"--unit", "M", "--barometer", "1000", "--tendency", "F", "--wind", "2", "--date", "2026-01-15", "--southern"},
         "R Unsettled, rain later\n"},
        {{"--unit", "M", "--barometer", "1020", "--tendency", "R", "--wind", "1", "--date", "2026-07-01"},
         "B Fine weather\n"},
        {{"--unit", "M", "--barometer", "1013", "--tendency", "f", "--wind", "4", "--date", "2026-10-31"},
         "O Showery, becoming less settled\n"},
        {{"--unit", "M", "--barometer", "990", "--tendency", "S", "--wind", "3", "--date", "2026-03-01"},
         "S Unsettled, some rain\n"},
        {{"--unit", "M", "--barometer", "1040", "--tendency", "R", "--wind", "8", "--date", "2026-05-20"},
         "A Settled fine\n"},
        // 29.53 inches are 999.99 hPa; rules' readings given too are checked and left aside.
        {{"--unit", "A", "--barometer", "29.53", "--tendency", "F", "--wind", "2", "--date", "2026-01-15", "--temp",
          "45", "--humidity", "50", "--sky", "4"},
         "V Rain at times, very unsettled\n"},
    };
    for (const Case& c : cases) {
        const CommandRun run = Zambretti(c.args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << c.args[3];
    }

    const std::vector<std::string> january = {"--unit", "M",      "--barometer", "1000",   "--tendency",
                                              "F",      "--wind", "2",           "--date", "2026-01-15"};
    settings.Place("latitude = -33.9\nlongitude = 18.4\n");
    EXPECT_EQ(Zambretti(january).out, "R Unsettled, rain later\n");
    std::vector<std::string> north = january;
    north.insert(north.end(), {"--hemisphere", "North"});
    EXPECT_EQ(Zambretti(north).out, "V Rain at times, very unsettled\n");
    settings.Place("latitude = 52.5\nlongitude = 13.4\n");
    EXPECT_EQ(Zambretti(january).out, "V Rain at times, very unsettled\n");
    settings.Place("latitude = south\n");
    const CommandRun damaged = Zambretti(january);
    EXPECT_EQ(damaged.status, 0);
    EXPECT_EQ(damaged.out, "V Rain at times, very unsettled\n");
    EXPECT_NE(damaged.err.find("taken as the northern hemisphere"), std::string::npos) << damaged.err;
}

TEST(ForecastCommand, TheZambrettiForecasterInJson) {
    SettingsFolder settings;
    std::vector<std::string> args = {"--unit", "A", "--barometer", "30.1",       "--tendency", "S",
                                     "--wind", "6", "--date",      "2026-06-01", "--json"};
    const CommandRun run = Zambretti(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(run.out);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"method", "letter", "text", "precipitation", "unit", "inHg", "mb", "hpa",
                                              "tendency", "wind", "date", "hemisphere"}));
    // 30.1 x 33.8639 = 1019.30 hPa, a north-west wind -1.15: 0.2314 x 12.66 = 2.93, B.
    EXPECT_EQ(json["method"], "zambretti");
    EXPECT_EQ(json["letter"], "B");
    EXPECT_EQ(json["text"], "Fine weather");
    EXPECT_EQ(json["precipitation"], false);
    EXPECT_NEAR(json["hpa"].get<double>(), 1019.303, 0.001);
    EXPECT_EQ(json["date"], "2026-06-01");
    EXPECT_EQ(json["hemisphere"], "north");
}

TEST(ForecastCommand, WhatEachMethodRefuses) {
    SettingsFolder settings;
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::string p = "nimbrel-data: forecast: ";
    const std::vector<std::string> readings = {"--unit", "M", "--barometer", "1000", "--tendency", "F", "--wind", "2"};
    const auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), readings.begin(), readings.end());
        return more;
    };
    const Case cases[] = {
        {with({}), 2, p + "--temp is required by the rules (see 'nimbrel-data forecast --help')\n"},
        {with({"--temp", "45", "--humidity", "50"}), 2,
         p + "--sky is required by the rules (see 'nimbrel-data forecast --help')\n"},
        {with({"--method", "zambretti", "--date", "2026-02-30"}), 1,
         p + "--date 2026-02-30 is not a day written YYYY-MM-DD\n"},
        {with({"--method", "zambretti", "--sky", "9"}), 1, p + "the sky must be from 1 to 5\n"},
        {with({"--method", "barometer"}), 2, ""},
        {with({"--method", "zambretti", "--hemisphere", "east"}), 2, ""},
        {with({"--method", "zambretti", "--hemisphere", "south", "--southern"}), 2, ""},
    };
    for (const Case& c : cases) {
        const CommandRun run = testing::RunCommand(AddForecastCommand, "forecast", c.args);
        EXPECT_EQ(run.status, c.status) << c.args.back();
        EXPECT_EQ(run.out, "");
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err);
        }
    }
}

}  // namespace
}  // namespace nimbrel::companion
