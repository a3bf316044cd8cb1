#include "nimbrel-data/logbook/import_command.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "nimbrel-data/logbook/export_command.h"
#include "nimbrel-data/testing/fixture_log.h"

namespace nimbrel::companion {
namespace {

using testing::CommandRun;
using testing::Day;
using testing::LogFolder;

CommandRun Import(const std::vector<std::string>& args) {
    return testing::RunCommand(AddImportCommand, "import", args);
}

CommandRun Export(const std::vector<std::string>& args) {
    return testing::RunCommand(AddExportCommand, "export", args);
}

const char* const kHeader =
    "date,file,day,unit,high,low,barometer,dry_bulb,wet_bulb,precipitation,snow,cloud_cover,reserved1,reserved2,"
    "reserved3\r\n";

// An ordinary American day as export writes it.
std::string Row(int day, const std::string& fields = "american,70,50,30.12,60,55,0,N,10,0,0,0") {
    return "1992-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + ",NIM-1992.JAN," +
           std::to_string(day) + "," + fields + "\r\n";
}

// The round trip is export --units as-stored, then import.
TEST(Import, AnExportedMonthImportsAsTheSameRecords) {
    LogFolder log;
    testing::LayDownFixtureLog(log);
    struct Case {
        const char* file;
        const char* month;
        const char* year;
        bool earlier;
    };
    const Case cases[] = {{"NIM-1992.JAN", "1", "1992", false},
                          {"NIM 1991.DEC", "12", "1991", true},
                          {"NIM-1992.FEB", "2", "1992", false},  // mixed units, 700, a comma as snow
                          {"NIM-92JA.N", "1", "92", false}};
    for (const Case& c : cases) {
        LogFolder fresh;
        const CommandRun exported = Export({log.Path(c.file), "--units", "as-stored"});
        fresh.Write("month.csv", exported.out);
        std::vector<std::string> args = {
            fresh.Path("month.csv"), "--month", c.month, "--year", c.year, "--folder", fresh.Path()};
        if (c.earlier) args.push_back("--earlier-naming");
        const CommandRun imported = Import(args);
        EXPECT_EQ(imported.status, 0) << c.file << imported.err;
        const std::string original = log.Read(c.file);
        EXPECT_EQ(fresh.Read(c.file), original.substr(0, original.size() - original.size() % 27)) << c.file;
    }
}

TEST(Import, AnExportOfTheWholeLogImportsMonthByMonthAsTheSameFiles) {
    LogFolder log, fresh;
    testing::LayDownFixtureLog(log);
    std::filesystem::remove(log.Path("NIM-1993.MAR"));  // its faults are refused
    fresh.Write("log.csv", Export({"--units", "as-stored", "--folder", log.Path()}).out);
    const CommandRun run = Import({fresh.Path("log.csv"), "--folder", fresh.Path()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "NIM-92JA.N: day 1 written\n"
              "NIM 1991.DEC: days 1 to 2 written\n"  // the file column keeps the earlier naming
              "NIM-1992.JAN: days 1 to 3 written\n"
              "NIM-1992.FEB: days 1 to 3 written\n");
    EXPECT_EQ(run.err, "nimbrel-data: import: " + fresh.Path("log.csv") +
                           ":10: cloud cover -5 % below 0: stored as it is, as the day entry stores it\n" +
                           "nimbrel-data: import: " + fresh.Path("NIM-1992.FEB") +
                           ": will hold days of both unit systems, American and Metric (nimbrel-data check reports "
                           "it)\n");
    for (const char* name : {"NIM 1991.DEC", "NIM-92JA.N", "NIM-1992.JAN"})
        EXPECT_EQ(fresh.Read(name), log.Read(name)) << name;
    EXPECT_EQ(fresh.Read("NIM-1992.FEB"), log.Read("NIM-1992.FEB").substr(0, 3 * 27));  // without its stray bytes
}

TEST(Import, TheRowsDatesDecideTheMonthAndAFileOfManyMonthsIsWrittenAllOrNothing) {
    LogFolder dir;
    const std::string december =
        std::string(kHeader) + "1991-12-01,NIM-1991.DEC,1,american,70,50,30.12,60,55,0,N,10,0,0,0\r\n";
    dir.Write("december.csv", december);
    dir.Write("undated.csv",
              "high,low,barometer,dry_bulb,wet_bulb,precipitation,cloud_cover\r\n70,50,30,60,55,0,10\r\n");
    dir.Write("two.csv", december + Row(1) + Row(2));
    dir.WriteDays("NIM-1992.JAN", {Day(1, 70, 50, 30, 60, 55, 0, 'N', 10)});
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const std::string csv = "nimbrel-data: import: " + dir.Path("december.csv");
    const Case cases[] = {
        {{dir.Path("december.csv"), "--month", "1"},
         1,
         csv + ":2: the date is in December 1991, but the command line gives --month 1: nothing written\n"},
        {{dir.Path("december.csv"), "--month", "12", "--year", "1992"},
         1,
         csv +
             ":2: the date is in December 1991, but the command line gives --month 12 --year 1992: nothing written\n"},
        {{dir.Path("undated.csv")},
         2,
         "nimbrel-data: import: " + dir.Path("undated.csv") + ": the rows carry no date: give --month and --year\n"},
        // January holds a day already, so December is not written either.
        {{dir.Path("two.csv")},
         1,
         "nimbrel-data: import: " + dir.Path("NIM-1992.JAN") +
             ": holds day 1 already: give --append to go on after day 1, or --replace to rewrite it from day 1\n"
             "nimbrel-data: import: " +
             dir.Path("two.csv") + ": months refused: nothing written\n"},
    };
    const auto before = dir.Snapshot();
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--folder", dir.Path()});
        const CommandRun run = Import(args);
        EXPECT_EQ(run.status, c.status) << c.message;
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(dir.Snapshot(), before) << c.message;
    }
    // Options that agree with the dates are taken; each month has its line.
    CommandRun run = Import({dir.Path("december.csv"), "--month", "12", "--year", "1991", "--folder", dir.Path()});
    EXPECT_EQ(run.out, "NIM-1991.DEC: day 1 written\n") << run.err;
    run = Import({dir.Path("two.csv"), "--folder", dir.Path(), "--append"});
    EXPECT_EQ(run.out,
              "NIM-1991.DEC: day 1 stored already, kept as it is; nothing added\n"
              "NIM-1992.JAN: day 1 stored already, kept as it is; day 2 written\n")
        << run.err;
}

TEST(Import, ASpreadsheetsSemicolonsAndDecimalCommasAreRead) {
    LogFolder dir;
    const std::string header = "date;high;low;barometer;dry_bulb;wet_bulb;precipitation;cloud_cover\r\n";
    const testing::DayRecord first = Day(1, 12, 3, 1015.2f, 8, 6, 2.5f, 'N', 75);
    struct Case {
        const char* label;
        std::string text;
        std::vector<std::string> flags;
    };
    const Case cases[] = {
        {"found from the header", header + "2026-03-01;12;3;1015,2;8;6;2,5;75\r\n", {}},
        {"German dates", header + "01.03.2026;12;3;1015,2;8;6;2,5;75\r\n", {}},
        {"French dates, points too", header + "1/3/2026;12;3;1015.2;8;6;2,5;75\r\n", {}},
        // As many commas as semicolons in the header: the separator must be given.
        {"--separator",
         "date;high;low;barometer;dry_bulb;wet_bulb;precipitation;cloud_cover;sky, wind, sun, fog, dew, hail, frost, "
         "ice, snow\r\n2026-03-01;12;3;1015,2;8;6;2,5;75;clear\r\n",
         {"--separator", ";", "--map",
          "date=date,high=high,low=low,barometer=barometer,dry_bulb=dry_bulb,wet_bulb=wet_bulb,"
          "precipitation=precipitation,cloud_cover=cloud_cover"}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir.Path("NIM-2026.MAR"));
        dir.Write("sheet.csv", c.text);
        std::vector<std::string> args = {dir.Path("sheet.csv"), "--folder", dir.Path()};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        const CommandRun run = Import(args);
        EXPECT_EQ(run.status, 0) << c.label << ": " << run.err;
        EXPECT_EQ(dir.Read("NIM-2026.MAR"), weatherlog::EncodeDay(first)) << c.label;
    }
    dir.Write("sheet.csv", header + "2026-03-01;12;3;1.015,2;8;6;2,5;75\r\n");
    const CommandRun run = Import({dir.Path("sheet.csv"), "--folder", dir.Path()});
    EXPECT_EQ(run.err, "nimbrel-data: import: " + dir.Path("sheet.csv") +
                           ":2: barometer '1.015,2' is not a number (with ',' or '.' decimals)\n"
                           "nimbrel-data: import: " +
                           dir.Path("sheet.csv") + ": rows refused: nothing written\n");
}

TEST(Import, ValuesNoWeatherHasAreStoredAsTheDayEntryStoresThemWithAWarning) {
    LogFolder dir;
    dir.Write("month.csv", std::string(kHeader) + Row(1, "american,50,60,30.12,60,55,0,N,10,0,0,0") + Row(2) +
                               Row(3, "american,70,50,30.12,60,55,0,N,-5,0,0,0"));
    const CommandRun run = Import({dir.Path("month.csv"), "--folder", dir.Path()});
    EXPECT_EQ(run.status, 0);
    const std::string file = "nimbrel-data: import: " + dir.Path("month.csv");
    EXPECT_EQ(run.err, file + ":2: low 60 above the high 50: stored as it is, as the day entry stores it\n" + file +
                           ":4: cloud cover -5 % below 0: stored as it is, as the day entry stores it\n");
    EXPECT_EQ(run.out, "NIM-1992.JAN: days 1 to 3 written\n");
    EXPECT_EQ(dir.Read("NIM-1992.JAN").substr(0, 27),
              weatherlog::EncodeDay(Day(1, 50, 60, 30.12f, 60, 55, 0, 'N', 10)));
    EXPECT_EQ(weatherlog::DecodeDay(dir.Read("NIM-1992.JAN").substr(54)).cloudCover, -5);
}

TEST(Import, ARefusedCellIsShownCutToAFewDozenCharacters) {
    LogFolder dir;
    dir.Write("month.csv", std::string(kHeader) + Row(1, "american," + std::string(1 << 20, '7') +
                                                             "x,50,30,60,55,0,N,"
                                                             "10,0,0,0"));
    const CommandRun run = Import({dir.Path("month.csv"), "--folder", dir.Path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "nimbrel-data: import: " + dir.Path("month.csv") + ":2: high '" + std::string(40, '7') +
                           "\u2026' is not a number (with '.' decimals)\nnimbrel-data: import: " +
                           dir.Path("month.csv") + ": rows refused: nothing written\n");
}

TEST(Import, TheLargestSinglePrecisionValueRoundTrips) {
    LogFolder log, fresh;
    log.WriteDays("NIM-1992.JAN", {Day(1, 70, 50, 30, 60, 55, std::numeric_limits<float>::max(), 'Y', 10)});
    const CommandRun exported = Export({log.Path("NIM-1992.JAN"), "--units", "as-stored"});
    EXPECT_NE(exported.out.find(",3.4028235e+38,"), std::string::npos) << exported.out;
    fresh.Write("month.csv", exported.out);
    const CommandRun run =
        Import({fresh.Path("month.csv"), "--month", "1", "--year", "1992", "--folder", fresh.Path()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(fresh.Read("NIM-1992.JAN"), log.Read("NIM-1992.JAN"));

    fresh.Write("month.csv", std::string(kHeader) + Row(1, "american,70,50,30,60,55,3.4028236e+38,Y,10,0,0,0"));
    EXPECT_EQ(Import({fresh.Path("month.csv"), "--folder", fresh.Path(), "--replace"}).err,
              "nimbrel-data: import: " + fresh.Path("month.csv") +
                  ":2: precipitation '3.4028236e+38' is too large for the record\nnimbrel-data: import: " +
                  fresh.Path("month.csv") + ": rows refused: nothing written\n");
}

TEST(Import, RefusedRowsAreReportedWithTheirLinesAndNothingIsWritten) {
    LogFolder dir;
    dir.Write("month.csv",
              std::string(kHeader) + Row(1) + Row(2, "american,70,50,26,60,55,0,N,10,0,0,0") +
                  Row(3, "american,70,50,30,60,61,0,N,101,0,0,0") + Row(4, "american,70,50,1013,60,55,0,N,10,0,0,0") +
                  Row(5, "american,70,50,30,60,55,0,Y,10,0,0,0") + Row(6, "american,,50,30,60,55,0,N,10,0,0,0") +
                  Row(7, "american,40000,50,29,9,8,1,yes,10,0,0,0") + Row(8, "american,70,50,30;1,60,55,0,N,10,0,0,0") +
                  "1992-01-09,x,9,american\r\n" + Row(10, "american,70,50,30,60,55,nan,N,10,0,0,0") +
                  Row(11, "imperial,70,50,30,60,55,0,N,10,0,0,0") + Row(12, "american,70,50,30,60,55,0,N,10,0,2,0") +
                  Row(40));
    const auto before = dir.Snapshot();
    const CommandRun run = Import({dir.Path("month.csv"), "--month", "1", "--year", "1992", "--folder", dir.Path()});
    const std::string file = "nimbrel-data: import: " + dir.Path("month.csv");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              file +
                  ":3: barometer 26 is no reading a day entry takes (27 to 34 inches of mercury, or 700 to 1200 "
                  "millibars)\n" +
                  file + ":4: wet bulb 61 above the dry bulb 60\n" +  //
                  file + ":4: cloud cover 101 % above 100\n" + file +
                  ":5: barometer 1013 is read as metric, but the row's unit is american\n" + file +
                  ":6: snow 'Y' without precipitation (a day entry stores N)\n" +  //
                  file + ":7: high is empty\n" + file +
                  ":8: high '40000' does not fit a whole-number field (-32768 to 32767)\n" + file +
                  ":9: barometer '30;1' is not a number (with '.' decimals)\n" + file +
                  ":10: 4 fields where the header has 15\n" + file +
                  ":11: precipitation 'nan' is not a number (with '.' decimals)\n" + file +
                  ":12: unit 'imperial' is neither american nor metric\n" +  //
                  file + ":13: reserved fields hold 0, 2, 0 (a day entry writes zeros)\n" + file +
                  ":14: day '40' is no day of a month (1 to 31)\n" + file + ": rows refused: nothing written\n");
    EXPECT_EQ(dir.Snapshot(), before);
}

TEST(Import, TheDaysRunOnWithoutAGapIntoAMonthThatHoldsNone) {
    LogFolder dir;
    struct Case {
        const char* label;
        std::string rows;
        std::string message;
    };
    const Case cases[] = {
        {"a gap", Row(1) + Row(2) + Row(4),
         ": day 3 is missing: a month file holds no gaps (--until-gap writes days 1 to 2 and stops there)\n"},
        {"not from day 1", Row(2) + Row(3),
         ": day 1 is missing (the first day here is day 2): a month file holds its days from day 1 on, so January "
         "1992 cannot be stored as a month file without it\n"},
        {"a day twice", Row(1) + Row(2) + Row(2), ":4: day 2 again (also line 3)"},
        {"day and date disagree", "1992-01-02,NIM-1992.JAN,1,american,70,50,30.12,60,55,0,N,10,0,0,0\r\n",
         ":2: day 1 and date '1992-01-02' name other days"},
        {"no rows", "", ": no days to import"},
    };
    for (const Case& c : cases) {
        dir.Write("month.csv", kHeader + c.rows);
        const auto before = dir.Snapshot();
        const CommandRun run =
            Import({dir.Path("month.csv"), "--month", "1", "--year", "1992", "--folder", dir.Path()});
        EXPECT_EQ(run.status, 1) << c.label;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.label << ": " << run.err;
        EXPECT_EQ(dir.Snapshot(), before) << c.label;
    }
    // Rows in any order become the days they name.
    dir.Write("month.csv", kHeader + Row(3) + Row(1) + Row(2));
    CommandRun run = Import({dir.Path("month.csv"), "--month", "1", "--year", "1992", "--folder", dir.Path()});
    EXPECT_EQ(run.out, "NIM-1992.JAN: days 1 to 3 written\n");
    EXPECT_EQ(dir.Read("NIM-1992.JAN").size(), 3u * 27);

    // With --until-gap the days before the first gap are written, and the gap is named.
    dir.Write("month.csv", kHeader + Row(1, "american,71,50,30.12,60,55,0,N,10,0,0,0") + Row(2) + Row(4) + Row(5));
    run = Import({dir.Path("month.csv"), "--folder", dir.Path(), "--month", "1", "--until-gap", "--replace"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "NIM-1992.JAN: days 1 to 2 written; day 3 stays as it was\n");
    EXPECT_EQ(run.err, "nimbrel-data: import: " + dir.Path("month.csv") +
                           ": January 1992: day 3 is missing: days 1 to 2 written, the rest left out (--until-gap)\n");
    // Nothing before the gap is nothing to write, --until-gap or not.
    dir.Write("month.csv", kHeader + Row(2));
    run = Import({dir.Path("month.csv"), "--folder", dir.Path(), "--until-gap", "--replace"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("day 1 is missing (the first day here is day 2)"), std::string::npos) << run.err;
}

TEST(Import, AMonthThatHoldsDaysKeepsThemAndTakesOnlyTheDaysAfterItsLastOrFromDayOne) {
    LogFolder dir;
    // Day 2's cloud cover was corrected by hand after it came in.
    const testing::DayRecord corrected = Day(2, 70, 50, 30.12f, 60, 55, 0, 'N', 80);
    dir.WriteDays("NIM-1992.JAN",
                  {Day(1, 70, 50, 30.12f, 60, 55, 0, 'N', 10), corrected, Day(3, 70, 50, 30.12f, 60, 55, 0, 'N', 10)});
    auto import = [&](const std::string& rows, std::vector<std::string> flags) {
        dir.Write("month.csv", kHeader + rows);
        std::vector<std::string> args = {dir.Path("month.csv"), "--folder", dir.Path()};
        args.insert(args.end(), flags.begin(), flags.end());
        return Import(args);
    };
    const std::string file = "nimbrel-data: import: " + dir.Path("NIM-1992.JAN");
    const std::string three = dir.Read("NIM-1992.JAN");

    CommandRun run = import(Row(4), {});
    EXPECT_EQ(run.err, file +
                           ": holds days 1 to 3 already: give --append to go on after day 3, or --replace to "
                           "rewrite it from day 1\n");
    EXPECT_EQ(dir.Read("NIM-1992.JAN"), three);

    // The stored days are kept as they are; only those after the last are added.
    run = import(Row(1) + Row(2) + Row(3) + Row(4) + Row(5), {"--append"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "NIM-1992.JAN: days 1 to 3 stored already, kept as they are; days 4 to 5 written\n");
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(dir.Read("NIM-1992.JAN").size(), 5u * 27);
    EXPECT_EQ(dir.Read("NIM-1992.JAN").substr(0, 81), three);
    run = import(Row(2) + Row(3) + Row(4) + Row(5), {"--append"});
    EXPECT_EQ(run.out, "NIM-1992.JAN: days 2 to 5 stored already, kept as they are; nothing added\n");
    run = import(Row(7), {"--append"});
    EXPECT_EQ(run.err, "nimbrel-data: import: " + dir.Path("month.csv") +
                           ": day 6 is missing: the days added to NIM-1992.JAN go on after its day 5 without a gap\n");

    // Rows without a day or a date become the days after the last one.
    dir.Write("month.csv",
              "high,low,barometer,dry_bulb,wet_bulb,precipitation,cloud_cover\r\n70,50,1013,60,55,0,10\r\n");
    run = Import({dir.Path("month.csv"), "--month", "1", "--year", "1992", "--folder", dir.Path(), "--append"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "NIM-1992.JAN: day 6 written\n");
    EXPECT_EQ(run.err, file +
                           ": will hold days of both unit systems, American and Metric (nimbrel-data check "
                           "reports it)\n");
    ASSERT_EQ(dir.Read("NIM-1992.JAN").size(), 6u * 27);
    EXPECT_EQ(weatherlog::DecodeDay(dir.Read("NIM-1992.JAN").substr(5 * 27)), Day(6, 70, 50, 1013, 60, 55, 0, 'N', 10));

    run = import(Row(1, "american,71,50,30.12,60,55,0,N,10,0,0,0") + Row(2), {"--replace"});
    EXPECT_EQ(run.out, "NIM-1992.JAN: days 1 to 2 written; days 3 to 6 stay as they were\n");
    EXPECT_EQ(dir.Read("NIM-1992.JAN").substr(0, 27),
              weatherlog::EncodeDay(Day(1, 71, 50, 30.12f, 60, 55, 0, 'N', 10)));
    EXPECT_EQ(dir.Read("NIM-1992.JAN").size(), 6u * 27);
    // Days the same as stored change nothing.
    const auto before = dir.Snapshot();
    run = import(Row(1, "american,71,50,30.12,60,55,0,N,10,0,0,0") + Row(2), {"--replace"});
    EXPECT_EQ(run.out, "NIM-1992.JAN: days 1 to 2 the same as stored, left as they are\n");
    EXPECT_EQ(dir.Snapshot(), before);

    // Past the 31st day of any month.
    std::string rows;
    for (int day = 7; day <= 32; ++day) rows += "70,50,1013,60,55,0,10\r\n";
    dir.Write("month.csv", "high,low,barometer,dry_bulb,wet_bulb,precipitation,cloud_cover\r\n" + rows);
    run = Import({dir.Path("month.csv"), "--month", "1", "--year", "1992", "--folder", dir.Path(), "--append"});
    EXPECT_EQ(run.err,
              "nimbrel-data: import: " + dir.Path("month.csv") + ":27: day 32: a month holds at most 31 days\n");
}

TEST(Import, ADamagedOrHeldMonthFileIsLeftAlone) {
    LogFolder dir;
    dir.Write("month.csv", std::string(kHeader) + Row(1));
    auto import = [&](std::vector<std::string> more) {
        std::vector<std::string> args = {
            dir.Path("month.csv"), "--month", "1", "--year", "1992", "--folder", dir.Path()};
        args.insert(args.end(), more.begin(), more.end());
        return Import(args);
    };
    const std::string file = "nimbrel-data: import: " + dir.Path("NIM-1992.JAN");

    dir.WriteDays("NIM-1992.JAN", {Day(1, 70, 50, 30, 60, 55, 0, 'N', 10), Day(5, 70, 50, 30, 60, 55, 0, 'N', 10)});
    auto before = dir.Snapshot();
    EXPECT_EQ(import({"--append"}).err, file +
                                            ": record 2 holds day 5: a damaged month file (see nimbrel-data "
                                            "check), nothing added to it\n");
    EXPECT_EQ(dir.Snapshot(), before);

    // Held by the program's log (which locks an open month file), or by another import.
    dir.WriteDays("NIM-1992.JAN", {});
    const int held = ::open(dir.Path("NIM-1992.JAN").c_str(), O_RDWR);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const CommandRun locked = import({});
    ::close(held);
    EXPECT_EQ(locked.status, 1);
    EXPECT_EQ(locked.err, file +
                              ": is open in another program (the weather log, or another import): nothing "
                              "written\n");
    EXPECT_EQ(dir.Read("NIM-1992.JAN"), "");

    std::filesystem::remove(dir.Path("NIM-1992.JAN"));
    dir.MakeFolder("NIM-1992.JAN");
    dir.MakeFifo("NIM-1992.FEB");
    before = dir.Snapshot();
    EXPECT_EQ(import({}).err, file + ": is a folder, not a month file: nothing written\n");
    dir.Write("february.csv",
              "date,high,low,barometer,dry_bulb,wet_bulb,precipitation,cloud_cover\r\n"
              "1992-02-01,70,50,30,60,55,0,10\r\n");
    before = dir.Snapshot();
    const CommandRun fifo = Import({dir.Path("february.csv"), "--folder", dir.Path()});
    EXPECT_EQ(fifo.err, "nimbrel-data: import: " + dir.Path("NIM-1992.FEB") +
                            ": is not a plain file (a pipe, a socket or a device): nothing written\n");
    EXPECT_EQ(dir.Snapshot(), before);
}

TEST(Import, OfTwoFilesInOtherLetterCaseTheOneReadIsTheOneWritten) {
    // Neither in the stored case, and of other lengths: the days go on after the last day of the file written.
    const std::pair<const char*, const char*> pairs[] = {{"nim-1992.jan", "Nim-1992.Jan"},
                                                         {"NIM-1992.jan", "nim-1992.JAN"},
                                                         {"Nim-1992.jaN", "nIM-1992.JAn"},
                                                         {"nIm-1992.Jan", "NiM-1992.jAN"}};
    const testing::DayRecord day = Day(1, 70, 50, 30, 60, 55, 0, 'N', 10);
    for (const auto& [one, two] : pairs) {
        LogFolder dir;
        dir.WriteDays(one, {day});
        dir.WriteDays(two, {day, Day(2, 70, 50, 30, 60, 55, 0, 'N', 10)});
        dir.Write("month.csv",
                  "high,low,barometer,dry_bulb,wet_bulb,precipitation,cloud_cover\r\n70,50,30,60,55,0,10\r\n");
        const CommandRun run =
            Import({dir.Path("month.csv"), "--month", "1", "--year", "1992", "--folder", dir.Path(), "--append"});
        EXPECT_EQ(run.status, 0) << one << ": " << run.err;
        const bool first = dir.Read(one).size() == 2u * 27;
        EXPECT_EQ(run.out, first ? std::string(one) + ": day 2 written\n" : std::string(two) + ": day 3 written\n");
        EXPECT_EQ(dir.Read(first ? two : one).size(), (first ? 2u : 1u) * 27) << one;
    }
}

TEST(Import, DryRunShowsTheRecordsAndChangesNoFile) {
    LogFolder dir;
    dir.WriteDays("NIM-1992.JAN", {Day(1, 70, 50, 30, 60, 55, 0, 'N', 10)});
    dir.Write("month.csv", std::string(kHeader) + Row(2) + Row(3, "american,30,20,30.2,25,24,0.5,yes,100,0,0,0"));
    const auto before = dir.Snapshot();
    const CommandRun run = Import(
        {dir.Path("month.csv"), "--month", "1", "--year", "1992", "--folder", dir.Path(), "--append", "--dry-run"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "NIM-1992.JAN: days 2 to 3 would be written; nothing written (--dry-run)\n" +
                           std::string(kHeader) + Row(2) + Row(3, "american,30,20,30.2,25,24,0.5,Y,100,0,0,0"));
    EXPECT_EQ(dir.Snapshot(), before);

    // A month without a file gets none.
    dir.Write("month.csv",
              "day,high,low,barometer,dry_bulb,wet_bulb,precipitation,cloud_cover\r\n"
              "2,70,50,30,60,55,0,10\r\n");
    EXPECT_EQ(
        Import({dir.Path("month.csv"), "--month", "2", "--year", "1992", "--folder", dir.Path(), "--dry-run"}).status,
        1);  // day 2 without day 1
    dir.Write("month.csv",
              "day,high,low,barometer,dry_bulb,wet_bulb,precipitation,cloud_cover\r\n"
              "1,70,50,30,60,55,0,10\r\n");
    EXPECT_EQ(
        Import({dir.Path("month.csv"), "--month", "2", "--year", "1992", "--folder", dir.Path(), "--dry-run"}).status,
        0);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("NIM-1992.FEB")));
}

TEST(Import, AColumnMapReadsAStationsOwnColumns) {
    LogFolder dir;
    dir.Write("station.csv",
              "Date,TempMax,TempMin,Pressure,Dry,Wet,Rain,Clouds,Wind\n"
              "2026-03-01,12,3,1015.2,8,6,2.5,75,NW\n"
              "2026-03-02,14,5,1011.0,10,8,0,40,W\n");
    const std::string map =
        "date=Date, high=TempMax,low=TempMin,barometer=Pressure,dry_bulb=Dry,wet_bulb=Wet,"
        "precipitation=Rain,cloud_cover=Clouds";
    CommandRun run =
        Import({dir.Path("station.csv"), "--month", "3", "--year", "2026", "--folder", dir.Path(), "--map", map});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.Read("NIM-2026.MAR"), weatherlog::EncodeDay(Day(1, 12, 3, 1015.2f, 8, 6, 2.5f, 'N', 75)) +
                                            weatherlog::EncodeDay(Day(2, 14, 5, 1011, 10, 8, 0, 'N', 40)));

    dir.Write("station.toml",
              "# my station\nhigh = \"TempMax\"\nlow = \"TempMin\"\nbarometer = \"Pressure\"\ndry_bulb = \"Dry\"\n"
              "wet_bulb = \"Wet\"\nprecipitation = \"Rain\"\ncloud_cover = \"Clouds\"\n");
    run = Import({dir.Path("station.csv"), "--month", "4", "--year", "2026", "--folder", dir.Path(), "--map-file",
                  dir.Path("station.toml")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.Read("NIM-2026.APR"), dir.Read("NIM-2026.MAR"));

    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const std::string station = dir.Path("station.csv");
    dir.Write("bad.toml", "high = \"TempMax\"\nhi = \"TempMin\"\n");
    dir.Write("worse.toml", "high = TempMax\n");
    const Case cases[] = {
        {{"--map", "high=TempMax,lo=TempMin"}, 2, "import: --map: unknown field 'lo' (the fields are date, file,"},
        {{"--map", "high"}, 2, "import: --map: 'high' is not FIELD=COLUMN"},
        {{"--map", "high=Tmax"}, 1, station + ":1: no column 'Tmax' in the header for high"},
        {{"--map", "high=TempMax"}, 1, station + ":1: no column for low in the map: nothing written"},
        {{"--map-file", dir.Path("bad.toml")}, 1, dir.Path("bad.toml") + ":2: unknown field 'hi'"},
        {{"--map-file", dir.Path("worse.toml")}, 1, dir.Path("worse.toml") + ":1: "},
        {{}, 1, station + ":1: unknown column 'Date' (column 1; give --map to read a file with other columns)"},
    };
    const auto before = dir.Snapshot();
    for (const Case& c : cases) {
        std::vector<std::string> args = {station, "--month", "5", "--year", "2026", "--folder", dir.Path()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        run = Import(args);
        EXPECT_EQ(run.status, c.status) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    EXPECT_EQ(dir.Snapshot(), before);
}

TEST(Import, ACsvFileThatCannotBeReadIsOneLineNamingTheFileAndThePlace) {
    LogFolder dir;
    dir.Write("quote.csv", std::string(kHeader) + Row(1) + "1992-01-02,NIM-1992.JAN,2,american,7\"0,50\r\n");
    dir.MakeFifo("fifo.csv");
    dir.MakeFolder("folder.csv");
    struct Case {
        const char* file;
        std::string message;
    };
    const Case cases[] = {
        {"quote.csv", ":3: a double quote inside column 5, which is not quoted: nothing written"},
        {"fifo.csv", ": is not a plain file (a pipe, a socket or a device)"},
        {"folder.csv", ": is a folder, not a file"},
        {"missing.csv", ": no such file or directory"},
    };
    const auto before = dir.Snapshot();
    for (const Case& c : cases) {
        const CommandRun run = Import({dir.Path(c.file), "--month", "1", "--year", "1992", "--folder", dir.Path()});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "nimbrel-data: import: " + dir.Path(c.file) + c.message + "\n");
    }
    EXPECT_EQ(dir.Snapshot(), before);
}

// A file of many months is read in parts on several threads: its refused rows, and where it stops being CSV, are
// told by their lines as in a short file, and the first problem ends the reading.
TEST(Import, ALongFileIsReadInPartsWithTheLinesOfAShortOne) {
    constexpr int kYears = 300;  // January of each year: 9,300 rows, about 700 KB
    auto rows = [](const std::map<int, std::string>& instead) {
        std::string csv = kHeader;
        int line = 1;
        for (int year = 1900; year < 1900 + kYears; ++year)
            for (int day = 1; day <= 31; ++day) {
                const auto replaced = instead.find(++line);
                const std::string y = std::to_string(year), d = (day < 10 ? "0" : "") + std::to_string(day);
                csv += replaced != instead.end()
                           ? replaced->second + "\r\n"
                           : y + "-01-" + d + ",NIM-" + y + ".JAN," + std::to_string(day) + ",american," +
                                 std::to_string(40 + day) + ",30,30.12,40,35,0,N,10,0,0,0\r\n";
            }
        return csv;
    };
    const std::string badHigh = "1950-01-05,NIM-1950.JAN,5,american,x,30,30.12,40,35,0,N,10,0,0,0";
    const std::string badQuote = "2100-01-05,NIM-2100.JAN,5,american,4\"0,30,30.12,40,35,0,N,10,0,0,0";
    // A line end inside the quoted file column, which names no month file then: the lines after it are one more.
    const std::string quoted = "2150-01-05,\"NIM-2150\r\n.JAN\",5,american,40,30,30.12,40,35,0,N,10,0,0,0";
    const std::string notNumber = ": high 'x' is not a number (with '.' decimals)";
    struct Case {
        const char* name;
        std::map<int, std::string> instead;  // rows by their line
        std::vector<std::string> messages;   // each after the file's name
    };
    const Case cases[] = {
        {"refused rows far apart",
         {{3, badHigh}, {5000, badHigh}, {9000, badHigh}},
         {":3" + notNumber, ":5000" + notNumber, ":9000" + notNumber, ": rows refused: nothing written"}},
        {"a bad quote after a refused row and before a quoted line end",
         {{10, badHigh}, {6200, badQuote}, {8000, quoted}},
         {":6200: a double quote inside column 5, which is not quoted: nothing written"}},
        {"a quoted line end, then a refused row",
         {{4000, quoted}, {8000, badHigh}},
         {":8001" + notNumber, ": rows refused: nothing written"}},
    };
    for (const Case& c : cases) {
        LogFolder dir;
        dir.Write("long.csv", rows(c.instead));
        const CommandRun run = Import({dir.Path("long.csv"), "--folder", dir.Path()});
        EXPECT_EQ(run.status, 1) << c.name;
        std::string expected;
        for (const std::string& message : c.messages)
            expected += "nimbrel-data: import: " + dir.Path("long.csv") + message + "\n";
        EXPECT_EQ(run.err, expected) << c.name;
    }
    LogFolder dir;
    dir.Write("long.csv", rows({}));
    const CommandRun run = Import({dir.Path("long.csv"), "--folder", dir.Path()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), kYears);
    EXPECT_NE(run.out.find("NIM-2199.JAN: days 1 to 31 written\n"), std::string::npos);
}

TEST(Import, ARefusedValueIsEchoedCutShort) {
    LogFolder dir;
    const std::string cell = std::string(1 << 20, '7') + "F";
    dir.Write("big.csv", std::string(kHeader) + Row(1, "american," + cell + ",50,30.12,60,55,0,N,10,0,0,0"));
    const CommandRun run = Import({dir.Path("big.csv"), "--month", "1", "--year", "1992", "--folder", dir.Path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_LT(run.err.size(), 400u);
    EXPECT_NE(run.err.find("'" + std::string(40, '7') + "\u2026'"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace nimbrel::companion
