// nimbrel-data set beside the program itself: the companion's answers are the program's, screen for screen.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "forecast/forecast.h"
#include "kit/testing/test_console.h"
#include "nimbrel-data/forecast/testing/forecast_run.h"

namespace nimbrel::companion {
namespace {

using Lines = std::vector<std::string>;
using Readings = testing::ForecastReadings;
using testing::CommandRun;
using testing::RunForecast;

// The forecast lines of the program's report screen, the readings typed into its dialogue: the rows below the
// line of dashes, down to the empty one or the prompt that follows them.
Lines OnTheReportScreen(const Readings& r) {
    kit::testing::TestConsole t;
    t.WriteFile("NIMB.CFG", "\"Millbrook\",\"IL\",\"n\",\"1\"\r\n");
    t.Keys(r.unit, " ", r.barometer, "\r", r.tendency, r.temp, "\r", r.humidity, "\r", r.wind, "\r", r.sky, "\r", "\r");
    location::Location location;
    kit::UnitAnswer units;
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

TEST(CompanionForecast, EveryRuleFromOptionsAsTheReportScreenShowsIt) {
    std::set<int> reached;
    for (const Readings& r : kEveryRule) {
        SCOPED_TRACE(::testing::Message() << r.unit << " " << r.barometer << " " << r.tendency << " " << r.temp
                                          << " wind " << r.wind << " sky " << r.sky);
        const CommandRun text = RunForecast(r);
        EXPECT_EQ(text.status, 0) << text.err;
        EXPECT_EQ(LinesOf(text.out), OnTheReportScreen(r));

        const nlohmann::json json = nlohmann::json::parse(RunForecast(r, true).out);
        for (int rule : json["rules"]) reached.insert(rule);
        EXPECT_EQ(json["lines"].size(), json["phrases"].size());
    }
    std::set<int> all;
    for (int rule = 1; rule <= 38; ++rule) all.insert(rule);
    EXPECT_EQ(reached, all);
}

}  // namespace
}  // namespace nimbrel::companion
