#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "nimbrel-data/logbook/import_command.h"
#include "nimbrel-data/testing/log_folder.h"
#include "values/civil_date.h"

namespace nimbrel::companion {
namespace {

using testing::CommandRun;
using testing::Day;
using testing::LogFolder;

constexpr int kUs = 1, kMetric = 16, kMetricWx = 17;

// A station logger's database of July 1992 in UTC, made here: every day but the 17th, with hourly readings; the
// 12th has rain. At noon the air is 20 C (68 F) at 50 %, for which Stull's fit gives a wet bulb of 13.7 C.
class StationDatabase {
public:
    StationDatabase(const std::string& path, int usUnits) : usUnits_(usUnits) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        Run("PRAGMA synchronous = OFF");  // a test's database need not survive a crash
        Run("CREATE TABLE archive (dateTime INTEGER PRIMARY KEY, usUnits INTEGER, interval INTEGER, outTemp REAL, "
            "outHumidity REAL, barometer REAL, rain REAL)");
        for (const char* table : {"archive_day_outTemp", "archive_day_barometer", "archive_day_rain"})
            Run(std::string("CREATE TABLE ") + table +
                " (dateTime INTEGER PRIMARY KEY, min REAL, mintime INTEGER, max REAL, maxtime INTEGER, sum REAL, "
                "count INTEGER, wsum REAL, sumtime INTEGER)");
        Run("BEGIN");
        for (int day = 1; day <= 31; ++day)
            if (day != 17) AddDay(day);
        Run("COMMIT");
    }
    ~StationDatabase() { sqlite3_close(db_); }

    void AddDay(int day) {
        const bool us = usUnits_ == kUs;
        const long midnight = static_cast<long>(values::DaysFromCivil({1992, 7, day})) * 86400;
        const std::string at = std::to_string(midnight);
        auto temp = [&](double c) { return std::to_string(us ? c * 9 / 5 + 32 : c); };
        Run("INSERT INTO archive_day_outTemp (dateTime, min, max) VALUES (" + at + ", " + temp(10) + ", " + temp(25) +
            ")");
        const std::string barometer = us ? "29.92" : "1013.5";
        Run("INSERT INTO archive_day_barometer (dateTime, sum, count) VALUES (" + at + ", " + barometer + " * 24, 24)");
        const std::string rain = day != 12 ? "0" : usUnits_ == kUs ? "0.5" : usUnits_ == kMetric ? "1.25" : "12.5";
        Run("INSERT INTO archive_day_rain (dateTime, sum, count) VALUES (" + at + ", " + rain + ", 24)");
        for (int hour = 0; hour < 24; ++hour)
            Run("INSERT INTO archive (dateTime, usUnits, interval, outTemp, outHumidity) VALUES (" +
                std::to_string(midnight + hour * 3600) + ", " + std::to_string(usUnits_) + ", 60, " +
                temp(hour == 12 ? 20 : 15) + ", " + (hour == 12 ? "50" : "80") + ")");
    }
    void Run(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
        sqlite3_free(error);
    }

private:
    int usUnits_;
    sqlite3* db_ = nullptr;
};

CommandRun Import(const LogFolder& dir, std::vector<std::string> more) {
    std::vector<std::string> args = {"--weewx",       dir.Path("weewx.sdb"),
                                     "--month",       "7",
                                     "--year",        "1992",
                                     "--cloud-cover", "40",
                                     "--tz",          "UTC",
                                     "--folder",      dir.Path()};
    args.insert(args.end(), more.begin(), more.end());
    return testing::RunCommand(AddImportCommand, "import", args);
}

TEST(StationImport, AGapStopsTheMonthAndTheFilledMonthIsWrittenInTheRecordsUnits) {
    struct Case {
        const char* label;
        int usUnits;
        std::vector<std::string> units;
        testing::DayRecord rainy;  // the 12th
    };
    const Case cases[] = {
        {"METRIC, rain in cm", kMetric, {}, Day(12, 25, 10, 1013.5f, 20, 14, 12.5f, 'N', 40)},
        {"METRICWX, rain in mm", kMetricWx, {}, Day(12, 25, 10, 1013.5f, 20, 14, 12.5f, 'N', 40)},
        {"US", kUs, {}, Day(12, 77, 50, 29.92f, 68, 57, 0.5f, 'N', 40)},
        {"METRIC into american",
         kMetric,
         {"--units", "american"},
         Day(12, 77, 50, 1013.5f * 29.53f / 1000, 68, 57, 12.5f / 25.4f, 'N', 40)},
    };
    for (const Case& c : cases) {
        LogFolder dir;
        StationDatabase db(dir.Path("weewx.sdb"), c.usUnits);
        const auto before = dir.Snapshot();
        CommandRun run = Import(dir, c.units);
        EXPECT_EQ(run.status, 1) << c.label;
        EXPECT_NE(run.err.find(": day 17 is missing: a month file holds no gaps (--until-gap writes days 1 to 16 and "
                               "stops there)\n"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(dir.Snapshot(), before) << c.label;

        db.AddDay(17);
        run = Import(dir, c.units);
        EXPECT_EQ(run.status, 0) << c.label << run.err;
        EXPECT_EQ(run.out, "NIM-1992.JUL: days 1 to 31 written\n") << c.label;
        EXPECT_EQ(run.err, "nimbrel-data: import: " + dir.Path("weewx.sdb") +
                               ": the database holds no cloud cover: every day takes 40 % from --cloud-cover\n");
        const std::string month = dir.Read("NIM-1992.JUL");
        ASSERT_EQ(month.size(), 31u * 27) << c.label;
        const testing::DayRecord rainy = weatherlog::DecodeDay(month.substr(11 * 27, 27));
        EXPECT_EQ(rainy.highTemp, c.rainy.highTemp) << c.label;
        EXPECT_EQ(rainy.dryBulb, c.rainy.dryBulb) << c.label;
        EXPECT_EQ(rainy.wetBulb, c.rainy.wetBulb) << c.label;
        EXPECT_FLOAT_EQ(rainy.barometer, c.rainy.barometer) << c.label;
        EXPECT_FLOAT_EQ(rainy.precipitation, c.rainy.precipitation) << c.label;
        EXPECT_EQ(rainy, c.rainy) << c.label;
        EXPECT_EQ(weatherlog::DecodeDay(month.substr(0, 27)).precipitation, 0) << c.label;
    }
}

int64_t Midnight(int day) { return values::DaysFromCivil({1992, 7, day}) * 86400; }

TEST(StationImport, AReadingWithinTwoHoursOfTheHourServesTheNearerFirst) {
    LogFolder dir;
    StationDatabase db(dir.Path("weewx.sdb"), kMetric);
    db.AddDay(17);
    // On the 3rd the readings from 11:00 to 13:00 are missing; 10:00 (15 C) is two hours away, 13:50 (20 C) nearer.
    const int64_t third = Midnight(3);
    db.Run("DELETE FROM archive WHERE dateTime BETWEEN " + std::to_string(third + 11 * 3600) + " AND " +
           std::to_string(third + 13 * 3600));
    db.Run("INSERT INTO archive (dateTime, usUnits, interval, outTemp, outHumidity) VALUES (" +
           std::to_string(third + 13 * 3600 + 50 * 60) + ", 16, 60, 20, 50)");
    CommandRun run = Import(dir, {});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(weatherlog::DecodeDay(dir.Read("NIM-1992.JUL").substr(2 * 27, 27)).dryBulb, 20);
    // Without it the one two hours away serves.
    db.Run("DELETE FROM archive WHERE dateTime = " + std::to_string(third + 13 * 3600 + 50 * 60));
    run = Import(dir, {"--replace"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(weatherlog::DecodeDay(dir.Read("NIM-1992.JUL").substr(2 * 27, 27)).dryBulb, 15);
}

TEST(StationImport, ADayWithoutAReadingNearTheHourIsAGapThatUntilGapStopsAt) {
    LogFolder dir;
    StationDatabase db(dir.Path("weewx.sdb"), kMetric);
    db.AddDay(17);
    const int64_t third = Midnight(3);  // from 9:00 to 15:00 of the 3rd
    db.Run("DELETE FROM archive WHERE dateTime BETWEEN " + std::to_string(third + 9 * 3600) + " AND " +
           std::to_string(third + 15 * 3600));
    const auto before = dir.Snapshot();
    CommandRun run = Import(dir, {});
    EXPECT_EQ(run.status, 1);
    const std::string file = "nimbrel-data: import: " + dir.Path("weewx.sdb");
    EXPECT_EQ(run.err, file + ": the database holds no cloud cover: every day takes 40 % from --cloud-cover\n" + file +
                           ": day 3 cannot be made (no reading of outTemp and outHumidity within two hours of 12:00): "
                           "a month file holds no gaps (--until-gap writes days 1 to 2 and stops there)\n");
    EXPECT_EQ(dir.Snapshot(), before);

    run = Import(dir, {"--until-gap"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "NIM-1992.JUL: days 1 to 2 written\n");
    EXPECT_NE(run.err.find(file + ": July 1992: day 3 cannot be made (no reading of outTemp and outHumidity within two "
                                  "hours of 12:00): days 1 to 2 written, the rest left out (--until-gap)\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(dir.Read("NIM-1992.JUL").size(), 2u * 27);
    // Another hour finds the readings there, and --append adds the rest.
    run = Import(dir, {"--hour", "6", "--append"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "NIM-1992.JUL: days 1 to 2 stored already, kept as they are; days 3 to 31 written\n");
}

TEST(StationImport, AppendKeepsTheDaysStoredAndAMonthWithoutItsFirstDaySaysWhy) {
    LogFolder dir;
    StationDatabase db(dir.Path("weewx.sdb"), kMetric);
    db.AddDay(17);
    // Ten days stored, the cloud cover of each corrected by hand.
    std::vector<testing::DayRecord> stored;
    for (int16_t day = 1; day <= 10; ++day) stored.push_back(Day(day, 25, 10, 1013.5f, 20, 14, 0, 'N', 75));
    dir.WriteDays("NIM-1992.JUL", stored);
    const std::string ten = dir.Read("NIM-1992.JUL");
    CommandRun run = Import(dir, {"--append"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "NIM-1992.JUL: days 1 to 10 stored already, kept as they are; days 11 to 31 written\n");
    EXPECT_EQ(dir.Read("NIM-1992.JUL").substr(0, 10 * 27), ten);
    EXPECT_EQ(weatherlog::DecodeDay(dir.Read("NIM-1992.JUL").substr(10 * 27, 27)).cloudCover, 40);

    // A station started on the 4th.
    db.Run("DELETE FROM archive_day_outTemp WHERE dateTime < " + std::to_string(Midnight(4)));
    run = Import(dir, {"--replace", "--until-gap"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(": day 1 is missing (the first day here is day 4): a month file holds its days from day 1 "
                           "on, so July 1992 cannot be stored as a month file without it\n"),
              std::string::npos)
        << run.err;
}

TEST(StationImport, ACellThatIsNoNumberOrATimeOutsideTheYearsIsRefusedByTableColumnAndTime) {
    const std::string twelfth = std::to_string(Midnight(12));
    const std::string noon = std::to_string(Midnight(12) + 12 * 3600);
    // The rain table without its key, so that it takes a dateTime that is no whole number.
    const std::string loose =
        "CREATE TABLE loose AS SELECT * FROM archive_day_rain; DROP TABLE archive_day_rain; "
        "ALTER TABLE loose RENAME TO archive_day_rain; ";
    const std::pair<std::string, std::string> cases[] = {
        {"UPDATE archive_day_outTemp SET max = 'hot' WHERE dateTime = " + twelfth,
         "archive_day_outTemp: max at 1992-07-12 00:00 is TEXT 'hot', not a number (INTEGER or REAL)"},
        {"UPDATE archive_day_barometer SET count = x'0001' WHERE dateTime = " + twelfth,
         "archive_day_barometer: count at 1992-07-12 00:00 is a BLOB of 2 bytes, not a number (INTEGER or REAL)"},
        {"UPDATE archive SET outHumidity = 'wet' WHERE dateTime = " + noon,
         "archive: outHumidity at 1992-07-12 12:00 is TEXT 'wet', not a number (INTEGER or REAL)"},
        {"UPDATE archive SET usUnits = 'METRIC' WHERE dateTime = " + noon,
         "archive: usUnits at 1992-07-12 12:00 is TEXT 'METRIC', not a whole number"},
        {"INSERT INTO archive_day_rain (dateTime, sum) VALUES (" + std::to_string(Midnight(12) + 3600) + ", 2)",
         "archive_day_rain: two rows for 1992-07-12 (dateTime " + twelfth + " and " +
             std::to_string(Midnight(12) + 3600) + ")"},
        {"INSERT INTO archive_day_outTemp (dateTime, min, max) VALUES (9223372036854775807, 1, 2)",
         "archive_day_outTemp: dateTime 9223372036854775807 is outside the years -999 to 9999"},
        {loose + "INSERT INTO archive_day_rain (dateTime, sum) VALUES (1e300, 0)",
         "archive_day_rain: dateTime 1e+300 is outside the years -999 to 9999"},
        {loose + "INSERT INTO archive_day_rain (dateTime, sum) VALUES (-1e300, 0)",
         "archive_day_rain: dateTime -1e+300 is outside the years -999 to 9999"},
        {loose + "INSERT INTO archive_day_rain (dateTime, sum) VALUES ('noon', 0)",
         "archive_day_rain: a dateTime that is TEXT 'noon', not a number"},
    };
    for (const auto& [sql, message] : cases) {
        LogFolder dir;
        StationDatabase db(dir.Path("weewx.sdb"), kMetric);
        db.AddDay(17);
        db.Run(sql);
        const CommandRun run = Import(dir, {});
        EXPECT_EQ(run.status, 1) << sql;
        EXPECT_EQ(run.err, "nimbrel-data: import: " + dir.Path("weewx.sdb") + ": " + message + ": nothing written\n");
        EXPECT_FALSE(std::filesystem::exists(dir.Path("NIM-1992.JUL"))) << sql;
    }
}

TEST(StationImport, ADatabaseWithoutTheTablesIsOneLineAndNothingIsWritten) {
    LogFolder dir;
    {
        StationDatabase db(dir.Path("weewx.sdb"), kMetric);
        db.Run("DROP TABLE archive_day_rain");
    }
    dir.Write("text.sdb", "date,high\n");
    dir.MakeFifo("fifo.sdb");
    {
        StationDatabase db(dir.Path("empty.sdb"), kMetric);
        db.Run("DELETE FROM archive");
    }
    {
        StationDatabase db(dir.Path("odd.sdb"), kMetric);
        db.Run("UPDATE archive SET usUnits = 3");
    }
    const std::pair<const char*, std::string> cases[] = {
        {"weewx.sdb", ": no table archive_day_rain: not a station logger's database: nothing written"},
        {"text.sdb", ": file is not a database: nothing written"},
        {"fifo.sdb", ": is not a plain file (a pipe, a socket or a device): nothing written"},
        {"missing.sdb", ": no such file: nothing written"},
        {"empty.sdb", ": the archive table holds no readings, and so no unit system: nothing written"},
        {"odd.sdb", ": usUnits 3 is no unit system known here (1, 16 or 17): nothing written"},
    };
    const auto before = dir.Snapshot();
    for (const auto& [file, message] : cases) {
        const CommandRun run = testing::RunCommand(AddImportCommand, "import",
                                                   {"--weewx", dir.Path(file), "--month", "7", "--year", "1992",
                                                    "--cloud-cover", "40", "--tz", "UTC", "--folder", dir.Path()});
        EXPECT_EQ(run.status, 1) << file;
        EXPECT_EQ(run.err, "nimbrel-data: import: " + dir.Path(file) + message + "\n");
    }
    EXPECT_EQ(dir.Snapshot(), before);

    // Without --cloud-cover, or with one that no day entry takes, or without the month, the command line is
    // incomplete.
    const std::vector<std::string> incomplete[] = {
        {"--weewx", dir.Path("weewx.sdb"), "--month", "7", "--year", "1992"},
        {"--weewx", dir.Path("weewx.sdb"), "--month", "7", "--year", "1992", "--cloud-cover", "-5"},
        {"--weewx", dir.Path("weewx.sdb"), "--month", "7", "--year", "1992", "--cloud-cover", "101"},
        {"--weewx", dir.Path("weewx.sdb"), "--month", "7", "--cloud-cover", "10"},
    };
    for (const std::vector<std::string>& args : incomplete)
        EXPECT_EQ(testing::RunCommand(AddImportCommand, "import", args).status, 2) << args.back();
    EXPECT_EQ(dir.Snapshot(), before);
}

}  // namespace
}  // namespace nimbrel::companion
