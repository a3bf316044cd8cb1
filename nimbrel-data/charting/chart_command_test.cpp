#include "nimbrel-data/charting/chart_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "forecast/journal/journal.h"
#include "nimbrel-data/chart/testing/chart_files.h"
#include "nimbrel-data/charting/chart_title.h"
#include "nimbrel-data/charting/chart_units.h"
#include "nimbrel-data/charting/paper.h"
#include "nimbrel-data/logbook/location_city.h"
#include "nimbrel-data/testing/log_folder.h"
#include "values/conversions.h"

// The golden texts live in testdata/. After a deliberate change of the drawing, write them anew with
//   NIMBREL_UPDATE_GOLDEN=1 build/nimbrel-data.build/charting/chart_command_test --gtest_filter='ChartCommand.*Golden*'
// then look at the difference (git diff) before committing it.

namespace nimbrel::companion {
namespace {

using chart::testing::Lines;
using chart::testing::ReadFile;
using testing::CommandRun;
using testing::Day;
using testing::LogFolder;
using weatherlog::DayRecord;

const std::filesystem::path kTestData = NIMBREL_CHARTING_TESTDATA;

CommandRun Chart(std::vector<std::string> args) {
    return testing::RunCommand(AddChartCommand, "chart", std::move(args));
}

// Standard output made a file that is not a terminal while it lives, so that a run's text is the same whether the
// tests run in a terminal or not. What the command writes goes through std::cout, which the run captures.
class OutputNotATerminal {
public:
    OutputNotATerminal() : saved_(::dup(STDOUT_FILENO)) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(null, STDOUT_FILENO);
        ::close(null);
    }
    ~OutputNotATerminal() {
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
    }

private:
    int saved_;
};

// March 1993 as an observer logged it: nine days in American units, then five in metric ones after a change of
// instruments, the fourteenth without rain but with a stray minus, and a damaged day number (the record's number is
// the day).
std::vector<DayRecord> March1993() {
    return {Day(1, 41, 28, 30.12f, 38, 33, 0, 'N', 20),     Day(2, 44, 30, 30.05f, 40, 35, 0, 'N', 10),
            Day(3, 47, 33, 29.88f, 44, 40, 0.12f, 'N', 80), Day(4, 39, 31, 29.61f, 37, 35, 0.85f, 'Y', 100),
            Day(5, 35, 24, 29.75f, 33, 30, 0.30f, 'Y', 90), Day(6, 33, 19, 30.02f, 30, 26, 0, 'N', 30),
            Day(7, 36, 21, 30.20f, 33, 28, 0, 'N', 0),      Day(8, 42, 27, 30.15f, 39, 33, 0, 'N', 40),
            Day(9, 48, 34, 29.97f, 45, 40, 0.05f, 'N', 70), Day(10, 11, 3, 1009.0f, 9, 6, 10.2f, 'N', 90),
            Day(11, 7, 2, 1001.5f, 6, 5, 27.9f, 'N', 100),  Day(12, 4, -2, 1012.0f, 3, 1, 0.5f, 'Y', 60),
            Day(13, 8, -1, 1021.0f, 7, 4, 0, 'N', 20),      Day(41, 12, 1, 1018.5f, 10, 7, -1, 'N', 10)};
}

// A folder with NIMB.CFG and March 1993.
struct MarchFolder : LogFolder {
    MarchFolder() {
        Write("NIMB.CFG", "\"Millbrook\",\"IL\",\"n\",\"1\"\r\n");
        WriteDays("NIM-1993.MAR", March1993());
    }
    std::string March() const { return Path("NIM-1993.MAR"); }
};

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

TEST(ChartUnits, ConvertsEachDayWithTheProgramsFactors) {
    struct Case {
        std::string name;
        DayRecord record;
        values::UnitSystem units;
        chart::ChartDay expected;
    };
    const Case cases[] = {
        {"American kept",
         Day(3, 50, 32, 30.0f, 0, 0, 0.5f, 'N', 0),
         values::UnitSystem::American,
         {3, 50, 32, 0.5, 30}},
        // 30 inches times 33.863864 held in single precision, 33.86386489868164.
        {"American to metric",
         Day(3, 50, 32, 30.0f, 0, 0, 0.5f, 'N', 0),
         values::UnitSystem::Metric,
         {3, 10, 0, 12.7, 1015.9159469604492}},
        // 1000 millibars are 29.53 inches held in single precision, 29.530000686645508.
        {"metric to American",
         Day(7, 10, -40, 1000.0f, 0, 0, 25.4f, 'N', 0),
         values::UnitSystem::American,
         {7, 50, -40, 1, 29.530000686645508}},
        {"metric kept",
         Day(7, 10, -40, 1000.0f, 0, 0, 25.4f, 'N', 0),
         values::UnitSystem::Metric,
         {7, 10, -40, 25.4, 1000}},
        // 700 is the highest barometer read as inches of mercury; 700.5 is millibars.
        {"700 is American",
         Day(1, 50, 41, 700.0f, 0, 0, 0, 'N', 0),
         values::UnitSystem::Metric,
         {1, 10, 5, 0, 700 * 33.86386489868164}},
        {"700.5 is metric", Day(1, 10, 5, 700.5f, 0, 0, 0, 'N', 0), values::UnitSystem::Metric, {1, 10, 5, 0, 700.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const chart::ChartDay day = ChartDayOf(c.record, c.expected.day, c.units);
        EXPECT_EQ(day.day, c.expected.day);
        EXPECT_NEAR(day.high, c.expected.high, 1e-9);
        EXPECT_NEAR(day.low, c.expected.low, 1e-9);
        EXPECT_NEAR(day.precipitation, c.expected.precipitation, 1e-6);  // 25.4 is not exact in single precision
        EXPECT_NEAR(day.barometer, c.expected.barometer, 1e-9);
    }
}

TEST(ChartUnits, DrawsInTheUnitsOfMostDays) {
    const DayRecord american = Day(1, 50, 40, 30.0f, 0, 0, 0, 'N', 0);
    const DayRecord metric = Day(1, 10, 5, 1010.0f, 0, 0, 0, 'N', 0);
    auto months = [](std::vector<DayRecord> first, std::vector<DayRecord> second) {
        return std::vector<LogMonth>{{{}, std::move(first), 0}, {{}, std::move(second), 0}};
    };
    struct Case {
        std::string name;
        std::vector<LogMonth> months;
        bool metric;
    };
    const Case cases[] = {
        {"most American", months({american, metric}, {american}), false},
        {"most metric over two months", months({american}, {metric, metric}), true},
        {"a tie goes to the first day, metric", months({}, {metric, american}), true},
        {"a tie goes to the first day, American", months({american}, {metric}), false},
        {"no days at all", months({}, {}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MostUsedUnits(c.months), c.metric ? values::UnitSystem::Metric : values::UnitSystem::American)
            << c.name;
}

TEST(ChartTitle, TakesTheCityOfTheLastFinishedRecord) {
    struct Case {
        std::string name;
        std::string file;
        std::string city;
    };
    const Case cases[] = {
        {"as the dialogue writes it", "\"Springfield\",\"IL\",\"n\",\"1\"\r\n", "Springfield"},
        {"the last record counts", "\"Salem\",\"OR\",\"n\",\"1\"\r\n\"Dover\",\"DE\",\"y\",\"1\"\r\n", "Dover"},
        {"an unfinished last record is passed over", "\"Salem\",\"OR\",\"n\",\"1\"\r\n\"\",\"\",\"\",\"\"\r\n",
         "Salem"},
        {"any DoneFlag that is not empty", "\"Salem\",\"OR\",\"n\",\"0\"\r\n", "Salem"},
        {"no finished record", "\"\",\"\",\"\",\"\"\r\n", ""},
        {"an empty file", "", ""},
        {"a record cut short at the end", "\"Oslo\",\"NO\",\"n\",\"1\"\r\n\"Bergen\",\"NO\"", "Oslo"},
        {"a file ending inside a quote", "\"Oslo\",\"NO\",\"n\",\"1\"\r\n\"Bergen\",\"NO\",\"n\",\"1", "Bergen"},
        {"a comma inside quotes", "\"Washington, D.C.\",\"DC\",\"n\",\"1\"\r\n", "Washington, D.C."},
        {"unquoted fields, blanks around them dropped", "  Des Moines , IA,n,1\n", "Des Moines"},
        {"a record spread over lines", "\"Lyon\"\r\n\"FR\"\n\"n\"\r\"1\"", "Lyon"},
        {"text after a closing quote", "\"Lyon\" (home),\"FR\",\"n\",\"1\"\r\n", "Lyon"},
        {"blank lines and the end mark between records", "\r\n\"Oslo\",\"NO\",\"n\",\"1\"\r\n\r\n\x1a", "Oslo"},
        {"records after an end mark", "\"Oslo\",\"NO\",\"n\",\"1\"\r\n\x1a\"Bergen\",\"NO\",\"n\",\"1\"\r\n", "Bergen"},
        {"code page 437", "\"Z\x81rich\",\"ZH\",\"n\",\"1\"\r\n", "Z\u00fcrich"},
        {"control bytes as their glyphs", "\"Evil\x1b[2J\x07\",\"XX\",\"n\",\"1\"\r\n", "Evil\u2190[2J\u2022"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceOfLocationFile(c.file).city, c.city) << c.name;
}

TEST(ChartTitle, NamesTheCityAndTheMonths) {
    struct Case {
        std::string city;
        std::vector<chart::ChartMonth> months;
        std::string title;
    };
    const Case cases[] = {
        {"Springfield", {{1, 1992, {}}}, "Springfield, January 1992"},
        {"", {{1, 1992, {}}}, "January 1992"},
        {"Lyon", {{1, 1993, {}}, {2, 1993, {}}, {3, 1993, {}}}, "Lyon, January to March 1993"},
        {"", {{12, 1992, {}}, {2, 1993, {}}}, "December 1992 to February 1993"},
        {"", {{3, 0, {}}}, "March without a year"},
        {"", {{3, 0, {}}, {4, 0, {}}}, "March without a year to April without a year"},
        {"", {{1, 1992, {}}, {1, 1992, {}}}, "January 1992"},  // the month under both namings
    };
    for (const Case& c : cases) EXPECT_EQ(ChartTitle(c.city, c.months), c.title);
}

TEST(ChartCommand, DrawsAMonthOfMixedUnitsAsTheGoldenText) {
    struct Case {
        std::string golden;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"command_march_1993.txt", {}},
        {"command_march_1993_metric_barometer.txt", {"--units", "metric", "--barometer"}},
    };
    MarchFolder folder;
    OutputNotATerminal plain;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        std::vector<std::string> args{folder.March()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CommandRun run = Chart(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        if (std::getenv("NIMBREL_UPDATE_GOLDEN") != nullptr)
            std::ofstream(kTestData / c.golden, std::ios::binary) << run.out;
        EXPECT_EQ(run.out, ReadFile(kTestData / c.golden));
        EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    }
}

TEST(ChartCommand, WritesSvgPngAndPdfAtOnce) {
    MarchFolder folder;
    const CommandRun run = Chart({folder.March(), "--svg", folder.Path("march.svg"), "--png", folder.Path("march.png"),
                                  "--size", "640x480", "--pdf", folder.Path("march.pdf"), "--paper", "letter"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");

    const std::string svg = folder.Read("march.svg");
    if (chart::testing::XmllintInstalled()) {
        EXPECT_TRUE(chart::testing::WellFormed(svg));
    }
    EXPECT_NE(svg.find("<title>Millbrook, March 1993</title>"), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 640 480\""), std::string::npos);
    const std::map<std::string, int> markers = chart::testing::MarkersByColour(svg);
    EXPECT_EQ(markers.size(), 2u);  // the high and the low line
    for (const auto& [colour, n] : markers) EXPECT_EQ(n, 14) << colour;

    EXPECT_EQ(chart::testing::PngSize(folder.Read("march.png")), std::make_pair(640u, 480u));
    const std::string pdf = folder.Read("march.pdf");
    EXPECT_TRUE(pdf.starts_with("%PDF-"));
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 792 612 ]"), std::string::npos);  // letter, landscape
}

TEST(ChartCommand, ChartsSeveralMonthsInDateOrderWhateverTheOrderGiven) {
    MarchFolder folder;
    folder.WriteDays("NIM-1992.DEC", {Day(1, 30, 20, 30.0f, 0, 0, 0, 'N', 0)});
    folder.WriteDays("NIM-1993.JAN", {Day(1, 28, 18, 1010.0f, 0, 0, 0, 'N', 0)});
    folder.Write("NIM-1993.FEB", "");
    OutputNotATerminal plain;
    const CommandRun run =
        Chart({folder.March(), folder.Path("NIM-1993.FEB"), folder.Path("NIM-1993.JAN"), folder.Path("NIM-1992.DEC")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "nimbrel-data: " + folder.Path("NIM-1993.FEB") + ": no days logged in February 1993\n");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u + 4 * 22);  // the title and legend, then 22 lines a month
    EXPECT_EQ(Trimmed(lines[0]), "Millbrook, December 1992 to March 1993");
    const char* headings[] = {"December 1992", "January 1993", "February 1993", "March 1993"};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Trimmed(lines[2 + 22 * k]), headings[k]);

    const CommandRun joined = Chart({folder.March(), folder.Path("NIM-1992.DEC"), "--join"});
    ASSERT_EQ(joined.status, 0) << joined.err;
    EXPECT_EQ(Lines(joined.out).size(), 24u);
    EXPECT_EQ(Trimmed(Lines(joined.out)[0]), "Millbrook, December 1992 to March 1993");
}

TEST(ChartPaper, IsReadFromTheDestinationsOptionsAndTheLocale) {
    struct Case {
        std::string options;
        std::optional<chart::Paper> paper;
    };
    const Case cases[] = {
        {"copies=1 PageSize=A4 printer-is-shared=false", chart::Paper::A4},
        {"copies=1 pagesize=letter", chart::Paper::Letter},
        {"media=na_letter_8.5x11in PageSize=A4", chart::Paper::A4},  // PageSize first
        {"media=iso_a4_210x297mm", chart::Paper::A4},
        {"media='na_letter_8.5x11in,tray-1' printer-info='Desk A4 (upstairs)'", chart::Paper::Letter},
        {"printer-info='PageSize=Letter' media=A4", chart::Paper::A4},  // inside quotes it is text
        {"PageSize=Legal media=A4", std::nullopt},                      // a paper the chart has not
        {"copies=1 job-sheets=none,none", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PaperOfPrinterOptions(c.options), c.paper) << c.options;
    EXPECT_EQ(PrintOptions(chart::Paper::Letter), (std::vector<std::string>{"media=Letter", "fit-to-page"}));

    // The locale's, as LC_ALL chooses it here (C's paper is A4).
    const char* before = std::getenv("LC_ALL");
    const std::string kept = before ? before : "";
    ::setenv("LC_ALL", "C", 1);
    EXPECT_EQ(PaperOfLocale(), chart::Paper::A4);
    ::setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    EXPECT_EQ(PaperOfLocale(), std::nullopt);
    ::setenv("LC_ALL", "en_US.UTF-8", 1);
    const std::optional<chart::Paper> american = PaperOfLocale();
    if (before) ::setenv("LC_ALL", kept.c_str(), 1);
    else ::unsetenv("LC_ALL");
    if (american) {
        EXPECT_EQ(american, chart::Paper::Letter);
    }
}

TEST(ChartCommand, AMonthFileNamedWithoutAFolderIsLookedForInThatOfFolder) {
    MarchFolder folder;
    OutputNotATerminal plain;
    const CommandRun given = Chart({folder.March()});
    ASSERT_EQ(given.status, 0) << given.err;
    for (const char* name : {"NIM-1993.MAR", "nim-1993.mar"}) {
        const CommandRun run = Chart({"--folder", folder.Path(), name});
        EXPECT_EQ(run.status, 0) << name;
        EXPECT_EQ(run.err, "") << name;
        EXPECT_EQ(run.out, given.out) << name;  // the title too: NIMB.CFG of that folder
    }
    const CommandRun missing = Chart({"--folder", folder.Path(), "NIM-1993.APR"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "nimbrel-data: " + folder.Path("NIM-1993.APR") + ": no such file or directory\n");
}

TEST(ChartCommand, TitlesWithTheCityBesideTheFirstMonthFile) {
    const std::string millbrook = "\"Millbrook\",\"IL\",\"n\",\"1\"\r\n", dover = "\"Dover\",\"DE\",\"n\",\"1\"\r\n";
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, std::string>> files;  // beside the month file: name and bytes
        bool folder;                                             // NIMB.CFG is a folder
        std::string title;
        std::string note;
    };
    const Case cases[] = {
        {"NIMB.CFG", {{"NIMB.CFG", millbrook}}, false, "Millbrook, March 1993", ""},
        {"nimb.cfg", {{"nimb.cfg", dover}}, false, "Dover, March 1993", ""},
        {"any letter case", {{"Nimb.Cfg", dover}}, false, "Dover, March 1993", ""},
        {"NIMB.CFG before nimb.cfg",
         {{"NIMB.CFG", millbrook}, {"nimb.cfg", dover}},
         false,
         "Millbrook, March 1993",
         ""},
        {"neither", {}, false, "March 1993", ""},
        {"a folder in its place",
         {},
         true,
         "March 1993",
         "NIMB.CFG: is a folder, not a file; the chart's title has no city\n"},
    };
    OutputNotATerminal plain;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogFolder folder;
        folder.WriteDays("NIM-1993.MAR", March1993());
        for (const auto& [name, bytes] : c.files) folder.Write(name, bytes);
        if (c.folder) folder.MakeFolder("NIMB.CFG");
        const CommandRun run = Chart({folder.Path("NIM-1993.MAR")});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, c.note.empty() ? "" : "nimbrel-data: " + folder.Path(c.note));
        EXPECT_EQ(Trimmed(Lines(run.out).at(0)), c.title);
    }
}

TEST(ChartCommand, RefusesWhatItCannotChartAndWritesNothing) {
    struct Case {
        std::vector<std::string> args;  // [NAME]: the path of NAME in the folder
        int status;
        std::string message;  // the start of the one line on standard error, after "nimbrel-data: "
    };
    const Case cases[] = {
        {{"[NIM-1993.APR]"}, 1, "[NIM-1993.APR]: no such file or directory"},
        {{"[NIM-1993.MAY]"}, 1, "[NIM-1993.MAY]: is a folder, not a file"},
        {{"[notes.txt]"}, 1, "[notes.txt]: not a month file's name, such as NIM-1992.JAN"},
        {{"[NIM-1993.FEB]"}, 1, "[NIM-1993.FEB]: no days logged in February 1993: there is nothing to chart"},
        {{"[NIM-1993.FEB]", "[NIM-1993.JUN]"}, 1, "chart: no days logged in any of the 2 month files: there is"},
        {{"[NIM-1993.MAR]", "--svg", "[NIM-1993.JUN]"}, 1, "[NIM-1993.JUN]: the program keeps its data under this"},
        {{"[NIM-1993.MAR]", "--png", "[nim-1994.jan]"}, 1, "[nim-1994.jan]: the program keeps its data under this"},
        {{"[NIM-1993.MAR]", "--pdf", "[nimb.cfg]"}, 1, "[nimb.cfg]: the program keeps its data under this name"},
        {{"[NIM-1993.MAR]", "--svg", "[missing/chart.svg]"},
         1,
         "chart: [missing/chart.svg]: cannot write the chart: No such file or directory"},
        {{}, 2, "chart: MONTH-FILE is required"},
        {{"[NIM-1993.MAR]", "--size", "99x800"},
         2,
         "chart: --size: 99x800 is not WIDTHxHEIGHT in pixels, each side 100 to 8000"},
        {{"[NIM-1993.MAR]", "--size", "1200"}, 2, "chart: --size: 1200 is not WIDTHxHEIGHT"},
        {{"[NIM-1993.MAR]", "--paper", "a5"}, 2, "chart: --paper: 'a5' is not one of a4|letter"},
        {{"[NIM-1993.MAR]", "--units", "kelvin"}, 2, "chart: --units: 'kelvin' is not one of american|metric"},
    };
    MarchFolder folder;
    folder.MakeFolder("NIM-1993.MAY");
    folder.Write("notes.txt", "shopping");
    folder.Write("NIM-1993.FEB", "");
    folder.Write("NIM-1993.JUN", "");
    auto inFolder = [&folder](std::string text) {
        for (size_t at; (at = text.find('[')) != std::string::npos;) {
            const size_t end = text.find(']', at);
            text.replace(at, end + 1 - at, folder.Path(text.substr(at + 1, end - at - 1)));
        }
        return text;
    };
    const auto before = folder.Snapshot();
    for (const Case& c : cases) {
        std::vector<std::string> args;
        for (const std::string& a : c.args) args.push_back(inFolder(a));
        const std::string message = "nimbrel-data: " + inFolder(c.message);
        SCOPED_TRACE(message);
        const CommandRun run = Chart(args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.substr(0, message.size()), message);
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_EQ(folder.Snapshot(), before);
    }
}

// The reliability diagram reads the journal and the log of the folder: two forecasts of R32's 80 % chance, one
// followed by precipitation; no month file is named.
TEST(ChartCommand, TheReliabilityOfTheJournalsChances) {
    LogFolder folder;
    folder.WriteDays("NIM-2026.MAR",
                     {Day(1, 50, 35, 29.5f, 45, 40, 0, 'N', 90), Day(2, 50, 35, 29.5f, 45, 40, 0, 'N', 90),
                      Day(3, 50, 35, 29.5f, 45, 40, 0.4f, 'N', 90)});
    folder.Write("NIMB.CFG", "\"Millbrook\",\"IL\",\"n\",\"1\"\r\n");
    const forecast::Observation obs{1000, values::InchesFromMillibars(1000), 'F', 45, 50, 6, 4};  // R32
    std::string journal;
    for (const char* time : {"2026-03-01T08:00:00", "2026-03-02T08:00:00"})
        journal +=
            forecast::ToJson(forecast::MakeJournalEntry(time, values::UnitSystem::Metric, obs, false)).dump() + "\n";
    folder.Write("NIMBFCST.LOG", journal);

    const CommandRun text = [&folder] {
        const OutputNotATerminal plain;
        return Chart({"--reliability", "--folder", folder.Path()});
    }();
    ASSERT_EQ(text.status, 0) << text.err;
    const std::vector<std::string> lines = Lines(text.out);
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[0], "Reliability of the rules' chances of precipitation, Millbrook");
    EXPECT_EQ(lines[1], "Forecast journal NIMBFCST.LOG: 2 forecasts from 2026-03-01 to 2026-03-02");
    EXPECT_NE(text.out.find("● 2"), std::string::npos) << text.out;
    EXPECT_NE(lines[23].find("climatology 0.500"), std::string::npos) << text.out;

    const CommandRun files = Chart({"--reliability", "--folder", folder.Path(), "--svg", folder.Path("r.svg"), "--png",
                                    folder.Path("r.png"), "--pdf", folder.Path("r.pdf")});
    ASSERT_EQ(files.status, 0) << files.err;
    EXPECT_EQ(files.out, "");
    EXPECT_NE(folder.Read("r.svg").find("<title>Reliability of the rules"), std::string::npos);
    EXPECT_EQ(folder.Read("r.png").substr(1, 3), "PNG");
    EXPECT_EQ(folder.Read("r.pdf").substr(0, 5), "%PDF-");

    const CommandRun named = Chart({"--reliability", "--folder", folder.Path(), folder.Path("NIM-2026.MAR")});
    EXPECT_EQ(named.status, 2);
    std::filesystem::remove(folder.Path("NIMBFCST.LOG"));
    const CommandRun none = Chart({"--reliability", "--folder", folder.Path()});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("chart: no forecast journal NIMBFCST.LOG in "), std::string::npos) << none.err;
    EXPECT_EQ(Chart({}).status, 2);
}

}  // namespace
}  // namespace nimbrel::companion
