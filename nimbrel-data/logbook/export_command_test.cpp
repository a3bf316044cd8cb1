#include "nimbrel-data/logbook/export_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <locale>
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

TEST(Export, TheFixtureLogInEachFormatByteForByteInAnyLocale) {
    LogFolder dir;
    testing::LayDownFixtureLog(dir);
    struct Case {
        const char* format;
        const char* golden;
    };
    const Case cases[] = {{"csv", "fixture_log.csv"}, {"json", "fixture_log.json"}, {"ndjson", "fixture_log.ndjson"}};
    for (const Case& c : cases) {
        const CommandRun run = Export({"--folder", dir.Path(), "--format", c.format});
        EXPECT_EQ(run.status, 0) << c.format;
        EXPECT_EQ(run.err, FixtureNotes(dir)) << c.format;
        testing::ExpectGolden(c.golden, run.out);
    }

    GermanLocale german;
    if (!german.Active()) GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (./test.sh generates it as root)";
    for (const Case& c : cases) {
        const CommandRun run = Export({"--folder", dir.Path(), "--format", c.format});
        testing::ExpectGolden(c.golden, run.out);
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
    const Case cases[] = {
        {"American as stored", american, std::nullopt, "american,50,32,30,41,32,1"},
        {"American into metric", american, values::UnitSystem::Metric, "metric,10,0,1015.91595,5,0,25.4"},
        {"Metric into american", metric, values::UnitSystem::American, "american,50,32,29.53,41,32,1"},
        {"Metric kept metric", metric, values::UnitSystem::Metric, "metric,10,0,1000,5,0,25.4"},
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
    // A converted temperature keeps its fraction.
    const auto values =
        DayValues({"NIM-1992.JAN", 1992, 1, 1}, Day(1, 70, 0, 30, 0, 0, 0, 'N', 0), values::UnitSystem::Metric);
    EXPECT_EQ(ValueText(values[static_cast<size_t>(Column::High)]), "21.11111");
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
