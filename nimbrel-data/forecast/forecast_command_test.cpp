#include "nimbrel-data/forecast/forecast_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "console/testing/temp_dir.h"
#include "nimbrel-data/forecast/testing/forecast_run.h"
#include "nimbrel-data/testing/run_command.h"

namespace nimbrel::companion {
namespace {

using testing::CommandRun;
using Readings = testing::ForecastReadings;

CommandRun Forecast(const Readings& r, bool json = false) { return testing::RunForecast(r, json); }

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
