// The climate subcommands run in-process on a small log: their text forms against golden files, what they leave out
// and say so, and what they refuse.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "nimbrel-data/climate/normals_command.h"
#include "nimbrel-data/climate/records_command.h"
#include "nimbrel-data/climate/season_command.h"
#include "nimbrel-data/climate/sheet_command.h"
#include "nimbrel-data/climate/summary_command.h"
#include "nimbrel-data/testing/golden.h"
#include "nimbrel-data/testing/log_folder.h"

// The golden texts live in climate/testdata/. After a deliberate change of a form, write them anew with
//   NIMBREL_WRITE_GOLDEN=1 build/nimbrel-data.build/climate/nimbrel_data_climate_commands_test
// then read the difference (git diff) before committing it.

namespace nimbrel::companion::climate {
namespace {

using companion::testing::CommandRun;
using companion::testing::Day;
using companion::testing::ExpectGolden;
using companion::testing::LogFolder;
using weatherlog::DayRecord;
using Json = nlohmann::json;

// The settings folder made an empty one while it lives, so that no place stored by `sun --save` turns a season
// southern.
class NoStoredPlace {
public:
    NoStoredPlace() {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
        ::setenv("XDG_CONFIG_HOME", settings_.Path().c_str(), 1);
    }
    ~NoStoredPlace() {
        if (saved_) ::setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
        else ::unsetenv("XDG_CONFIG_HOME");
    }

private:
    LogFolder settings_;
    std::optional<std::string> saved_;
};

CommandRun Climate(const std::string& name, std::vector<std::string> args) {
    const NoStoredPlace noPlace;
    if (name == "summary") return companion::testing::RunCommand(AddSummaryCommand, name, std::move(args));
    if (name == "normals") return companion::testing::RunCommand(AddNormalsCommand, name, std::move(args));
    if (name == "records") return companion::testing::RunCommand(AddRecordsCommand, name, std::move(args));
    if (name == "season") return companion::testing::RunCommand(AddSeasonCommand, name, std::move(args));
    return companion::testing::RunCommand(AddSheetCommand, name, std::move(args));
}

// A day alike for a whole month, `high` / `low` F, 30.00 inHg, `precipitation` in.
std::vector<DayRecord> Alike(int days, int16_t high, int16_t low, float precipitation = 0) {
    std::vector<DayRecord> month;
    for (int n = 1; n <= days; ++n) month.push_back(Day(n, high, low, 30.0f, high, low, precipitation, 'N', 50));
    return month;
}

// The log of Millbrook, 1991 to 1993:
//   January of 1991, 1992 and 1993 complete (highs of 30, 36 and 33, lows of 10, 20 and 15 F);
//   March 1992, three days: two American, one metric (a mixed month), 28 missing; a high of 50 on the 1st and the
//     2nd (the 2nd entered as 10 C: a tie);
//   February 1992, its 29 days, the 29th the coldest; its earlier-naming twin, left out;
//   February 1993, 30 records: the 29th and 30th do not exist and are left out;
//   April 1993, four days, the third with a barometer no day entry takes (left out), then 5 stray bytes;
//   a month without a year, which never counts; a folder in the place of March 1994.
struct ClimateFolder : LogFolder {
    ClimateFolder() {
        Write("NIMB.CFG", "\"Millbrook\",\"IL\",\"n\",\"1\"\r\n");
        WriteDays("NIM-1991.JAN", Alike(31, 30, 10, 0.1f));
        WriteDays("NIM-1992.JAN", Alike(31, 36, 20, 0.05f));
        WriteDays("NIM-1993.JAN", Alike(31, 33, 15, 0.12f));
        std::vector<DayRecord> february = Alike(29, 40, 25);
        february[28] = Day(29, 28, -3, 29.61f, 28, 25, 0.3f, 'Y', 100);
        WriteDays("NIM-1992.FEB", february);
        WriteDays("NIM 1992.FEB", Alike(29, 90, 80));
        WriteDays("NIM-1993.FEB", Alike(30, 42, 26));
        WriteDays("NIM-1992.MAR",
                  {Day(1, 50, 30, 30.00f, 45, 40, 0.10f, 'N', 50), Day(2, 10, 0, 1000.0f, 5, 3, 2.5f, 'N', 0),
                   Day(3, -5, -20, 1020.0f, -8, -9, 30.0f, 'Y', 100)});
        WriteDays("NIM-1993.APR",
                  {Day(1, 60, 40, 30.1f, 55, 50, 0, 'N', 10), Day(2, 62, 41, 30.0f, 57, 52, 0.2f, 'N', 80),
                   Day(3, 64, 42, 0, 59, 54, 0, 'N', 20), Day(4, 66, 43, 29.9f, 60, 55, 0, 'N', 0)},
                  "\x01\x02\x03\x04\x05");
        WriteDays("NOYEAR.MAR", Alike(31, 100, 90));
        MakeFolder("NIM-1994.MAR");
    }
    std::vector<std::string> With(std::vector<std::string> args) const {
        args.insert(args.end(), {"--folder", Path()});
        return args;
    }
};

TEST(ClimateCommands, TextFormsAsTheGoldenFilesHaveThem) {
    const ClimateFolder folder;
    struct Case {
        std::string command;
        std::vector<std::string> args;
        std::string golden;
    };
    const Case cases[] = {
        {"summary", {"--month", "1992-03"}, "summary_month.txt"},
        {"summary", {"--month", "1992-02", "--units", "metric", "--heating-base", "15"}, "summary_month_metric.txt"},
        {"summary", {"--year", "1992"}, "summary_year.txt"},
        {"normals", {"--min-years", "2"}, "normals.txt"},
        {"records", {"--year", "1992"}, "records_1992.txt"},
        {"season", {"--year", "1992"}, "season.txt"},
        {"sheet", {"--month", "1992-02", "--obs-time", "07:30"}, "sheet.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const CommandRun run = Climate(c.command, folder.With(c.args));
        EXPECT_EQ(run.status, 0) << run.err;
        ExpectGolden(c.golden, run.out);
    }
}

TEST(ClimateCommands, WhatIsLeftOutIsNamedOnStandardError) {
    const ClimateFolder folder;
    const CommandRun run = Climate("normals", folder.With({"--json"}));
    EXPECT_EQ(run.status, 0);
    const std::string p = folder.Path() + "/";
    EXPECT_EQ(run.err, "nimbrel-data: normals: " + p + "NIM 1992.FEB: a second file for February 1992, left out: " + p +
                           "NIM-1992.FEB is read\n"
                           "nimbrel-data: normals: " +
                           p +
                           "NIM-1993.FEB: days 29-30 left out: February 1993 has 28 days\n"
                           "nimbrel-data: normals: " +
                           p +
                           "NIM-1993.APR: day 3 left out: barometer 0 is no reading a day "
                           "entry takes (27 to 34 inches of mercury, or 700 to 1200 millibars) (nimbrel-data check "
                           "reports it)\n"
                           "nimbrel-data: normals: " +
                           p +
                           "NIM-1993.APR: 5 bytes after day 4 left out: no whole record "
                           "(nimbrel-data check reports it)\n"
                           "nimbrel-data: normals: " +
                           p + "NIM-1994.MAR: is a folder, not a file; left out\n");
}

TEST(ClimateCommands, TheMonthsJson) {
    const ClimateFolder folder;
    const CommandRun run = Climate("summary", folder.With({"--month", "1992-02", "--json"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const Json json = Json::parse(run.out);
    EXPECT_EQ(json["month"], "1992-02");
    EXPECT_EQ(json["units"], "american");
    EXPECT_EQ(json["place"], "Millbrook");
    EXPECT_EQ(json["days_in_month"], 29);
    EXPECT_EQ(json["days_recorded"], 29);
    EXPECT_EQ(json["days"].size(), 29u);
    EXPECT_EQ(json["days"][28]["day"], 29);
    EXPECT_EQ(json["days"][28]["precipitation"], 0.3);
    EXPECT_EQ(json["days"][28]["snow"], true);
    EXPECT_EQ(json["totals"]["lowest_low"], (Json{{"value", -3.0}, {"days", {29}}}));
    EXPECT_EQ(json["totals"]["days_low_at_most_0"], 1);
    EXPECT_EQ(json["totals"]["days_precipitation_at_least"], (Json{1, 1, 0}));
    // February has a normal in no other year (1993's is not complete, and holds 28 days of 30 records).
    EXPECT_TRUE(json["totals"]["departure"].is_null());
}

TEST(ClimateCommands, DeparturesFromTheNormalsOfEveryQualifyingYear) {
    const ClimateFolder folder;
    const Json json = Json::parse(Climate("summary", folder.With({"--month", "1992-01", "--json"})).out);
    // Januaries' means 20, 28 and 24: the normal is 24, 1992 stands 4 above it; precipitation 3.10, 1.55, 3.72 in.
    const Json& d = json["totals"]["departure"];
    EXPECT_DOUBLE_EQ(d["mean"].get<double>(), 4);
    EXPECT_NEAR(d["precipitation"].get<double>(), 1.55 - (3.10 + 1.55 + 3.72) / 3, 1e-9);
    EXPECT_EQ(d["years"], 3);
    EXPECT_EQ(d["precipitation_years"], 3);
    const Json fewer =
        Json::parse(Climate("summary", folder.With({"--month", "1992-01", "--json", "--min-years", "4"})).out);
    EXPECT_TRUE(fewer["totals"]["departure"].is_null());
}

TEST(ClimateCommands, RefusalsAndEmptyAnswers) {
    const ClimateFolder folder;
    LogFolder empty;
    struct Case {
        std::string command;
        std::vector<std::string> args;
        int status;
        std::string err;  // the start of standard error, after "nimbrel-data: "
        bool emptyFolder = false;
    };
    const Case cases[] = {
        {"summary", {"--month", "1994-01"}, 1, "summary: no days logged in January 1994 in "},
        {"summary", {"--year", "1990"}, 1, "summary: no days logged in 1990 in "},
        {"summary", {"--month", "1994-03"}, 1, "summary: no days logged in March 1994 in "},
        {"sheet", {"--month", "1994-01"}, 1, "sheet: no days logged in January 1994 in "},
        {"summary", {}, 2, "summary: --month YYYY-MM or --year YYYY is required"},
        {"summary", {"--month", "1992-01", "--year", "1992"}, 2, "summary: --month excludes --year"},
        {"summary", {"--month", "1992-13"}, 2, "summary: --month: 1992-13 is not a month such as 1992-01"},
        {"summary", {"--month", "1992-01", "--heating-base", "nan"}, 2, "summary: --heating-base: nan is not a"},
        {"summary", {"--month", "1992-01", "--units", "kelvin"}, 2, "summary: --units: 'kelvin' is not one of"},
        {"summary", {"--month", "1992-01", "--json", "--print"}, 2, "summary: --json excludes --print"},
        {"records", {"--calendar-month", "13"}, 2, "records: --calendar-month: Value 13 not in range"},
        {"sheet", {"--month", "1992-01", "--obs-time", "24:00"}, 2, "sheet: --obs-time: 24:00 is not a time of day"},
        {"sheet",
         {"--month", "1992-01", "--pdf", "NIM-1992.JAN"},
         1,
         "sheet: NIM-1992.JAN: the program keeps its data under this name"},
        {"normals", {}, 0, "normals: no month of ", true},
        {"records", {}, 0, "records: no days logged in ", true},
        {"season", {"--year", "1992"}, 0, "season: no days logged in the season of 1992: every figure is null", true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--folder", c.emptyFolder ? empty.Path() : folder.Path()});
        const CommandRun run = Climate(c.command, args);
        EXPECT_EQ(run.status, c.status) << c.command << " " << c.err;
        EXPECT_EQ(run.err.rfind("nimbrel-data: " + c.err, 0), 0u) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
    // The one line says what kept the month's days from being read.
    const CommandRun folderInItsPlace = Climate("summary", folder.With({"--month", "1994-03"}));
    EXPECT_NE(folderInItsPlace.err.find("(" + folder.Path("NIM-1994.MAR") +
                                        ": is a folder, not a file; left out): "
                                        "there is nothing to sum up\n"),
              std::string::npos)
        << folderInItsPlace.err;
}

TEST(ClimateCommands, AFolderWithoutDaysGivesNulls) {
    LogFolder empty;
    const Json normals = Json::parse(Climate("normals", {"--json", "--folder", empty.Path()}).out);
    EXPECT_TRUE(normals["months"][0]["mean"].is_null());
    EXPECT_TRUE(normals["year"]["precipitation"].is_null());
    const Json records = Json::parse(Climate("records", {"--json", "--folder", empty.Path()}).out);
    EXPECT_TRUE(records["lowest_low"].is_null());
    EXPECT_TRUE(records["calendar_months"][11]["wettest_month"].is_null());
    const Json season = Json::parse(Climate("season", {"--json", "--year", "1992", "--folder", empty.Path()}).out);
    EXPECT_TRUE(season["last_spring_frost"].is_null());
    EXPECT_TRUE(season["gdd"]["12"].is_null());
    EXPECT_TRUE(season["dry_spell"].is_null());
}

TEST(ClimateCommands, AnUnreadableLocationFileLeavesThePlaceEmpty) {
    LogFolder folder;
    folder.WriteDays("NIM-1992.JAN", Alike(31, 36, 20));
    folder.MakeFolder("NIMB.CFG");
    const CommandRun run = Climate("summary", {"--month", "1992-01", "--json", "--folder", folder.Path()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Json::parse(run.out)["place"], "");
    EXPECT_EQ(run.err, "nimbrel-data: summary: " + folder.Path("NIMB.CFG") +
                           ": is a folder, not a file; the place is left empty\n");
}

TEST(ClimateCommands, TheUnitsMostDaysOfThePeriodWereEnteredIn) {
    LogFolder folder;
    folder.WriteDays("NIM-1992.JAN", Alike(31, 36, 20));
    folder.WriteDays("NIM-1992.FEB",
                     {Day(1, 2, -6, 1010.0f, 1, 0, 0, 'N', 0), Day(2, 3, -5, 1011.0f, 2, 1, 0, 'N', 0)});
    auto units = [&folder](std::vector<std::string> args) {
        args.insert(args.end(), {"--json", "--folder", folder.Path()});
        const std::string command = args.front();
        args.erase(args.begin());
        return Json::parse(Climate(command, args).out)["units"];
    };
    EXPECT_EQ(units({"summary", "--month", "1992-02"}), "metric");
    EXPECT_EQ(units({"summary", "--year", "1992"}), "american");
    EXPECT_EQ(units({"summary", "--month", "1992-02", "--units", "american"}), "american");
    EXPECT_EQ(units({"records", "--calendar-month", "2"}), "metric");
    EXPECT_EQ(units({"normals"}), "american");
}

TEST(ClimateCommands, TheSheetAsOnePageOfPdf) {
    const ClimateFolder folder;
    for (const std::string paper : {"a4", "letter"}) {
        const std::string pdf = folder.Path("sheet-" + paper + ".pdf");
        const CommandRun run = Climate("sheet", folder.With({"--month", "1992-02", "--pdf", pdf, "--paper", paper}));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
        const std::string bytes = folder.Read("sheet-" + paper + ".pdf");
        EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
        EXPECT_NE(bytes.find("/Count 1"), std::string::npos);
        EXPECT_NE(bytes.find(paper == "a4" ? "0 0 595 842" : "0 0 612 792"), std::string::npos);  // portrait
    }
}

}  // namespace
}  // namespace nimbrel::companion::climate
