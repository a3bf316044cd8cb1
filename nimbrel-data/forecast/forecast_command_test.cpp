#include "nimbrel-data/forecast/forecast_command.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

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

}  // namespace
}  // namespace nimbrel::companion
