#include "nimbrel-data/logbook/export_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "nimbrel-data/logbook/day_columns.h"
#include "nimbrel-data/testing/fixture_log.h"
#include "nimbrel-data/testing/golden.h"

namespace nimbrel::companion {
namespace {

using testing::CommandRun;
using testing::Day;
using testing::LogFolder;

CommandRun Export(const std::vector<std::string>& args) {
    return testing::RunCommand(AddExportCommand, "export", args);
}

std::string FixtureNotes(const LogFolder& dir) {
    const std::string note = "nimbrel-data: export: ";
    return note + dir.Path("NIMX1992.JAN") + ": no month file's name, left out\n" +  //
           note + dir.Path("NOYEAR.MAR") + ": a month without a year, left out: its days have no date\n" + note +
           dir.Path("NIM-1992.FEB") +
           ": 5 bytes after day 3 left out: no whole record (nimbrel-data check reports it)\n";
}

// Both the C and the C++ global locale set to one with decimal commas and grouped thousands, for the life of the
// object; nothing when the system does not have it.
class GermanLocale {
public:
    GermanLocale() : active_(std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
        if (active_) previous_ = std::locale::global(std::locale("de_DE.UTF-8"));
    }
    ~GermanLocale() {
        if (!active_) return;
        std::locale::global(previous_);
        std::setlocale(LC_ALL, "C");
    }
    bool Active() const {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        return active_ && std::string(text) == "1,5";
    }

private:
    bool active_;
    std::locale previous_;
};

// As stored, each day in its own units: what import takes back byte for byte. By default, every day in the system
// most days were entered in (the fixture's: American), the Metric days converted and rounded as readings are read.
// A precipitation that is no number is an empty CSV field and JSON null.
TEST(Export, TheFixtureLogInEachFormatByteForByteInAnyLocale) {
    LogFolder dir;
    testing::LayDownFixtureLog(dir);
    struct Case {
        std::vector<std::string> args;
        const char* golden;
    };
    const Case cases[] = {{{"--format", "csv", "--units", "as-stored"}, "fixture_log.csv"},
                          {{"--format", "json", "--units", "as-stored"}, "fixture_log.json"},
                          {{"--format", "ndjson", "--units", "AS-STORED"}, "fixture_log.ndjson"},
                          {{}, "fixture_log.american.csv"},
                          {{"--format", "ndjson"}, "fixture_log.american.ndjson"}};
    auto run = [&dir](const Case& c) {
        std::vector<std::string> args{"--folder", dir.Path()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        return Export(args);
    };
    for (const Case& c : cases) {
        const CommandRun done = run(c);
        EXPECT_EQ(done.status, 0) << c.golden;
        EXPECT_EQ(done.err, FixtureNotes(dir)) << c.golden;
        testing::ExpectGolden(c.golden, done.out);
    }

    GermanLocale german;
    if (!german.Active()) GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (./test.sh generates it as root)";
    for (const Case& c : cases) testing::ExpectGolden(c.golden, run(c).out);
}

TEST(Export, WritesEveryDayInTheSystemMostDaysWereEnteredInUnlessTold) {
    const testing::DayRecord american = Day(1, 50, 32, 30, 41, 32, 1, 'Y', 50);
    const testing::DayRecord metric = Day(1, 10, 0, 1000, 5, 0, 25.4f, 'N', 0);
    struct Case {
        const char* label;
        std::vector<testing::DayRecord> january, february;
        std::vector<std::string> args;
        std::string units;  // the unit column of each row
    };
    const Case cases[] = {
        {"most days metric", {american, metric}, {metric}, {}, "metric metric metric"},
        {"most days american", {metric}, {american, american}, {}, "american american american"},
        {"a tie: the first day's", {metric, american}, {}, {}, "metric metric"},
        {"a tie the other way", {american}, {metric}, {}, "american american"},
        {"told", {metric, metric}, {american}, {"--units", "american"}, "american american american"},
        {"as stored", {american, metric}, {}, {"--units", "as-stored"}, "american metric"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LogFolder dir;
        dir.WriteDays("NIM-1992.JAN", c.january);
        if (!c.february.empty()) dir.WriteDays("NIM-1992.FEB", c.february);
        std::vector<std::string> args{"--folder", dir.Path(), "--format", "ndjson"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CommandRun run = Export(args);
        ASSERT_EQ(run.status, 0) << run.err;
        std::string units;
        for (size_t at = run.out.find("\"unit\":\""); at != std::string::npos;
             at = run.out.find("\"unit\":\"", at + 1)) {
            const size_t from = at + 8;
            units += (units.empty() ? "" : " ") + run.out.substr(from, run.out.find('"', from) - from);
        }
        EXPECT_EQ(units, c.units);
    }
}

TEST(Export, UnitsConvertEachDayFromItsOwnSystemWithTheProgramsFactors) {
    const testing::DayRecord american = Day(4, 50, 32, 30, 41, 32, 1, 'Y', 50);
    const testing::DayRecord metric = Day(5, 10, 0, 1000, 5, 0, 25.4f, 'N', 0);
    struct Case {
        const char* label;
        testing::DayRecord day;
        std::optional<values::UnitSystem> into;
        std::string row;  // unit, high, low, barometer, dry bulb, wet bulb, precipitation
    };
    const testing::DayRecord raw = Day(6, 71, -3, 29.93f, 33, 30, 0.137f, 'N', 0);
    const testing::DayRecord wet = Day(7, 21, -1, 1007.25f, 19, 17, 3.05f, 'N', 0);
    // Converted values are rounded as the readings are read: 0.1 degree, 0.01 in or 0.1 mm, 0.01 inHg or 0.1 mb.
    const Case cases[] = {
        {"American as stored", american, std::nullopt, "american,50,32,30,41,32,1"},
        {"American into metric", american, values::UnitSystem::Metric, "metric,10,0,1015.9,5,0,25.4"},
        {"Metric into american", metric, values::UnitSystem::American, "american,50,32,29.53,41,32,1"},
        {"Metric kept metric", metric, values::UnitSystem::Metric, "metric,10,0,1000,5,0,25.4"},
        {"American into metric, rounded", raw, values::UnitSystem::Metric, "metric,21.7,-19.4,1013.5,0.6,-1.1,3.5"},
        {"Metric into american, rounded", wet, values::UnitSystem::American, "american,69.8,30.2,29.74,66.2,62.6,0.12"},
    };
    for (const Case& c : cases) {
        const auto values = DayValues({"NIM-1992.JAN", 1992, 1, 4}, c.day, c.into);
        std::string row;
        for (Column column : {Column::Unit, Column::High, Column::Low, Column::Barometer, Column::DryBulb,
                              Column::WetBulb, Column::Precipitation})
            row += (row.empty() ? "" : ",") + ValueText(values[static_cast<size_t>(column)]);
        EXPECT_EQ(row, c.row) << c.label;
        EXPECT_EQ(ValueText(values[static_cast<size_t>(Column::Date)]), "1992-01-04") << c.label;
    }
    // A converted temperature keeps its tenth, and never reads -0.
    const auto values =
        DayValues({"NIM-1992.JAN", 1992, 1, 1}, Day(1, 70, 32, 30, 0, 0, 0, 'N', 0), values::UnitSystem::Metric);
    EXPECT_EQ(ValueText(values[static_cast<size_t>(Column::High)]), "21.1");
    EXPECT_EQ(ValueText(values[static_cast<size_t>(Column::Low)]), "0");
}

// The JSON of a reading is the number nlohmann-json writes for it (digit for digit where nlohmann's digits are the
// shortest, as for every reading a day holds) and reads back as the reading.
TEST(Export, JsonReadingsAreWrittenAsNlohmannJsonWritesThem) {
    auto ours = [](float reading) {
        std::string json;
        AppendJsonValue(json, reading);
        return json;
    };
    auto theirs = [](float reading) {
        if (!std::isfinite(reading)) return std::string("null");
        if (reading == std::trunc(reading) && !std::signbit(reading) && reading < 1e15f)
            return nlohmann::json(static_cast<int64_t>(reading)).dump();
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, reading).ptr;
        double number = 0;
        std::from_chars(text, end, number);
        return nlohmann::json(number).dump();
    };
    const float table[] = {0.1f,
                           30.12f,
                           -0.0f,
                           -3.0f,
                           0.0005f,
                           0.00012f,
                           1e-5f,
                           123456.7f,
                           1e15f,
                           1.5e16f,
                           -1234.5f,
                           -5384068096.0f,
                           3.4028235e38f,
                           1013.25f,
                           -0.04f,
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::quiet_NaN(),
                           -std::numeric_limits<float>::infinity()};
    for (const float reading : table) EXPECT_EQ(ours(reading), theirs(reading)) << std::bit_cast<uint32_t>(reading);
    std::mt19937 random(1992);
    for (int i = 0; i < 20000; ++i) {
        const float reading = std::bit_cast<float>(static_cast<uint32_t>(random()));
        if (!std::isfinite(reading)) continue;
        const nlohmann::json json = nlohmann::json::parse(ours(reading));
        EXPECT_EQ(json, nlohmann::json::parse(theirs(reading))) << ours(reading);
        EXPECT_EQ(json.get<float>(), reading) << ours(reading);
    }
    std::string text;
    AppendJsonValue(text, std::string("\"\\\x01\x1f\x7f\t\u2190"));
    EXPECT_EQ(text, "\"\\\"\\\\\\u0001\\u001f\x7f\\t\u2190\"");
}

TEST(Export, AMonthFileNamedWithoutAFolderIsLookedForInThatOfFolder) {
    LogFolder dir;
    testing::LayDownFixtureLog(dir);
    for (const char* name : {"NIM-1992.JAN", "nim-1992.jan"}) {
        SCOPED_TRACE(name);
        const CommandRun run = Export({"--folder", dir.Path(), name, "--format", "ndjson"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);
        EXPECT_EQ(run.out.substr(0, 43), "{\"date\":\"1992-01-01\",\"file\":\"NIM-1992.JAN\",");
    }
    const CommandRun missing = Export({"--folder", dir.Path(), "NIM-1999.JAN"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "nimbrel-data: export: " + dir.Path("NIM-1999.JAN") + ": no such file or directory\n");
}

TEST(Export, FilesNamedAreExportedInTheOrderGiven) {
    LogFolder dir;
    testing::LayDownFixtureLog(dir);
    const CommandRun run =
        Export({dir.Path("NIM-1992.JAN"), dir.Path("NIM 1991.DEC"), dir.Path("NIMB.CFG"), "--format", "ndjson"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "nimbrel-data: export: " + dir.Path("NIMB.CFG") + ": no month file's name, left out\n");
    ASSERT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 5);
    EXPECT_EQ(run.out.substr(0, 21), "{\"date\":\"1992-01-01\",");
    EXPECT_NE(run.out.find("\n{\"date\":\"1991-12-01\","), std::string::npos);
}

TEST(Export, AFolderWithoutMonthsGivesAnEmptyTable) {
    LogFolder dir;
    EXPECT_EQ(Export({"--folder", dir.Path(), "--format", "json"}).out, "[]\n");
    EXPECT_EQ(Export({"--folder", dir.Path(), "--format", "ndjson"}).out, "");
    EXPECT_EQ(Export({"--folder", dir.Path()}).out.find("\r\n"), Export({"--folder", dir.Path()}).out.size() - 2);
}

TEST(Export, AMonthFileThatCannotBeReadStopsItWithOneLineAndNoOutput) {
    LogFolder dir;
    testing::LayDownFixtureLog(dir);
    dir.Write("NIM-1992.APR", "");
    std::filesystem::resize_file(dir.Path("NIM-1992.APR"), 40000 * 27);
    dir.MakeFolder("NIM-1992.MAY");
    dir.MakeFifo("NIM-1992.JUN");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{dir.Path("NIM-1992.APR")},
         dir.Path("NIM-1992.APR") + ": holds more than 32767 records, more than the log can count: no month file"},
        {{dir.Path("NIM-1992.MAY")}, dir.Path("NIM-1992.MAY") + ": is a folder, not a file"},
        {{dir.Path("NIM-1992.JUN")}, dir.Path("NIM-1992.JUN") + ": is not a plain file (a pipe, a socket or a device)"},
        {{dir.Path("NIM-1992.JUL")}, dir.Path("NIM-1992.JUL") + ": no such file or directory"},
        {{"--folder", dir.Path()},
         dir.Path("NIM-1992.APR") + ": holds more than 32767 records, more than the log can count: no month file"},
        {{"--folder", dir.Path("NIM-1992.JAN")}, dir.Path("NIM-1992.JAN") + ": not a directory"},
    };
    const auto before = dir.Snapshot();
    for (const Case& c : cases) {
        const CommandRun run = Export(c.args);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_EQ(run.out, "") << c.message;
        const std::string last = run.err.substr(run.err.rfind("nimbrel-data: "));
        EXPECT_EQ(last, "nimbrel-data: export: " + c.message + "\n");
    }
    EXPECT_EQ(dir.Snapshot(), before);
}

}  // namespace
}  // namespace nimbrel::companion
