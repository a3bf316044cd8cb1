// The pure parts of push, pull and network: station ids, the connection string's password rule, a day as a row and
// back, what a push sends, the folder's days as push reads them, and the network table.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "nimbrel-data/network/connection_settings.h"
#include "nimbrel-data/network/day_row.h"
#include "nimbrel-data/network/folder_days.h"
#include "nimbrel-data/network/libpq_text.h"
#include "nimbrel-data/network/network_table.h"
#include "nimbrel-data/network/push_plan.h"
#include "nimbrel-data/network/station.h"
#include "nimbrel-data/network/station_defaults.h"
#include "nimbrel-data/testing/log_folder.h"

namespace nimbrel::companion::network {
namespace {

using testing::Day;
using testing::LogFolder;
using weatherlog::DayRecord;

TEST(StationId, TakesOnlyLowerCaseLettersDigitsAndInnerHyphens) {
    std::string problem;
    for (const char* good : {"a", "springfield-il", "0", "x-1-y", "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijk"})
        EXPECT_TRUE(StationId::Parse(good, problem)) << good;
    for (const char* bad : {"", "Upper", "-a", "a-", "a b", "x'); drop table days; --", "caf\xc3\xa9",
                            "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijkl"})
        EXPECT_FALSE(StationId::Parse(bad, problem)) << bad;
}

TEST(StationId, IsMadeFromTheCityAndState) {
    struct Case {
        const char* city;
        const char* state;
        const char* id;  // nullptr: none
    };
    const Case cases[] = {
        {"Springfield", "IL", "springfield-il"},
        {"  St. Louis ", "MO", "st-louis-mo"},
        {"Z\x81rich", "", "z-rich"},  // code page 437's u with diaeresis is no a to z
        {"x'); drop table days; --", "", "x-drop-table-days"},
        {"Lindau", "--", "lindau"},
        {"", "IL", nullptr},
        {"???", "IL", nullptr},
        {"a2345678901234567890123456789012345678901234567890123456789012", "xyz",
         "a2345678901234567890123456789012345678901234567890123456789012"},  // cut at 63, no hyphen left at its end
    };
    for (const Case& c : cases) {
        const std::optional<StationId> id = StationId::FromPlace(c.city, c.state);
        EXPECT_EQ(id ? id->Text() : "(none)", c.id ? c.id : "(none)") << c.city;
    }
}

TEST(LocationDefaults, ComeFromTheLastFinishedRecord) {
    const LocationDefaults d = DefaultsOfLocationFile("\"Millbrook\",\"IL\",\"n\",\"1\"\r\n\"Oak Park\",\"IL\",\"n\",\"1\"\r\n\"Half\",\"done\"");
    ASSERT_TRUE(d.id);
    EXPECT_EQ(d.id->Text(), "oak-park-il");
    EXPECT_EQ(d.name, "Oak Park, IL");
    EXPECT_FALSE(DefaultsOfLocationFile("\"\",\"\",\"\",\"\"\r\n").id);
    EXPECT_EQ(DefaultsOfLocationFile("\"Z\x81rich\",\"\",\"n\",\"1\"\r\n").name, "Z\u00fcrich");
}

TEST(ConnectionSettings, RefuseAPasswordWithoutShowingIt) {
    std::string problem;
    for (const char* refused : {"postgresql://observer:s3cret@db.example.org/weather",
                                "host=db password=s3cret dbname=weather", "postgresql:///weather?password=s3cret"}) {
        problem.clear();
        EXPECT_FALSE(ConnectionSettings::Parse(refused, problem)) << refused;
        EXPECT_EQ(problem, kPasswordRefused);
    }
    EXPECT_FALSE(ConnectionSettings::Parse("host='unended", problem));
    EXPECT_NE(problem.find("cannot be read"), std::string::npos) << problem;
    for (const char* taken : {"postgresql://observer@db.example.org/weather?sslmode=verify-full",
                              "host=/run/postgresql dbname=weather", ""}) {
        const std::optional<ConnectionSettings> settings = ConnectionSettings::Parse(taken, problem);
        ASSERT_TRUE(settings) << taken << ": " << problem;
        EXPECT_EQ(settings->Text(), taken);
    }
}

TEST(LibpqText, IsOneLine) {
    EXPECT_EQ(OneLine("connection to server on socket \"/x/.s.PGSQL.5432\" failed: No such file or directory\n"
                      "\tIs the server running locally and accepting connections on that socket?\n"),
              "connection to server on socket \"/x/.s.PGSQL.5432\" failed: No such file or directory Is the server "
              "running locally and accepting connections on that socket?");
}

DayRecord WithReserved(DayRecord d, int16_t r1, int16_t r3) {
    d.reserved1 = r1, d.reserved3 = r3;
    return d;
}

TEST(DayRow, CarriesEveryFieldAndTheMetricReadings) {
    const StationId station = *StationId::FromPlace("Oak Park", "IL");
    EXPECT_EQ(CopyLine(station, {1992, 1, 5}, Day(5, 50, 32, 30.12f, 45, 40, 0.5f, 'Y', 75)),
              "oak-park-il\t1992-01-05\t0\t5\t0\t50\t32\t30.12\t45\t40\t0.5\tY\t75\t0\tamerican\t10\t0\t"
              "1019.9796391679774\t7.222222222222222\t4.444444444444445\t12.7\n");
    EXPECT_EQ(CopyLine(station, {2024, 3, 1}, Day(1, -2, -9, 1021.5f, -4, -5, 3.8f, '\\', 90)),
              "oak-park-il\t2024-03-01\t0\t1\t0\t-2\t-9\t1021.5\t-4\t-5\t3.8\t\\\\\t90\t0\tmetric\t-2\t-9\t1021.5\t-4\t"
              "-5\t3.799999952316284\n");
}

TEST(DayRow, GivesTheRecordBackByteForByte) {
    const DayRecord records[] = {
        Day(1, 34, 21, 30.12f, 28, 25, 0.25f, 'Y', 100),
        Day(2, -2, -9, 1021.5f, -4, -5, -0.0f, 'N', -5),
        Day(3, 45, 28, 30.3f, 40, 36, 0.1f, '\x1b', 0),              // Escape typed at the snow question
        Day(4, 45, 28, 1e-45f, 40, 36, 3.4028235e38f, '\x80', 0),    // the smallest and largest floats
        WithReserved(Day(31, 32767, -32768, 29.92f, 0, 0, 0, '"', 101), -1, 7),
    };
    for (const DayRecord& record : records) {
        const std::string line = CopyLine(*StationId::FromPlace("a", ""), {1992, 1, 1}, record);
        // The server gives the texts back as COPY took them, escapes undone.
        std::vector<std::string> fields;
        for (size_t at = 0, tab; at <= line.size(); at = tab + 1) {
            tab = line.find_first_of("\t\n", at);
            if (tab == std::string::npos) break;
            fields.push_back(line.substr(at, tab - at));
        }
        if (fields[11] == "\\\\") fields[11] = "\\";
        std::array<std::string_view, kRecordColumns> texts;
        for (size_t i = 0; i < kRecordColumns; ++i) texts[i] = fields[i + 2];
        std::string problem;
        const std::optional<DayRecord> back = RecordFromTexts(texts, problem);
        ASSERT_TRUE(back) << problem;
        EXPECT_EQ(weatherlog::EncodeDay(*back), weatherlog::EncodeDay(record)) << line;
    }
    std::array<std::string_view, kRecordColumns> texts = {"0", "1", "0", "50", "32", "30", "45", "40", "0", "\u20ac", "0", "0"};
    std::string problem;
    EXPECT_FALSE(RecordFromTexts(texts, problem));
    EXPECT_EQ(problem, "its snow '\u20ac' is no value of a day's record");
    texts[9] = "N", texts[3] = "40000";
    EXPECT_FALSE(RecordFromTexts(texts, problem));
}

TEST(DayRow, SnowGlyphsTakeEveryByteBack) {
    for (int byte = 1; byte < 256; ++byte)
        EXPECT_EQ(SnowByte(SnowText(static_cast<char>(byte))), static_cast<char>(byte)) << byte;
    EXPECT_FALSE(SnowByte("YN"));
    EXPECT_FALSE(SnowByte(""));
}

MonthOfDays Month(int year, int month, std::vector<DayRecord> records) {
    MonthOfDays m{year, month, {}};
    for (size_t i = 0; i < records.size(); ++i)
        m.days.push_back({{year, month, static_cast<int>(i) + 1}, records[i]});
    return m;
}

TEST(PushPlan, SendsOnlyWhatTheServerLacksOrHoldsOtherwise) {
    const DayRecord a = Day(1, 40, 30, 30, 35, 30, 0, 'N', 0), b = Day(2, 41, 31, 30, 35, 30, 0, 'N', 0);
    const DayRecord c = Day(3, 42, 32, 30, 35, 30, 0, 'N', 0);
    DayRecord negativeZero = c;
    negativeZero.precipitation = -0.0f;
    const std::vector<MonthOfDays> folder = {Month(1992, 1, {a, b, negativeZero}), Month(1992, 2, {a})};
    const std::vector<DatedDay> server = {
        {{1992, 2, 1}, a}, {{1992, 1, 3}, c}, {{1992, 1, 1}, a}, {{1991, 12, 1}, a}, {{1992, 1, 20}, b}};

    const PushPlan plan = PlanPush(folder, server, false);
    ASSERT_EQ(plan.months.size(), 1u);  // February is as the server holds it
    ASSERT_EQ(plan.months[0].days.size(), 2u);
    EXPECT_EQ(plan.months[0].days[0].date, (values::CivilDate{1992, 1, 2}));  // missing
    EXPECT_EQ(plan.months[0].days[1].date, (values::CivilDate{1992, 1, 3}));  // -0 is not 0
    EXPECT_EQ(plan.DaysToSend(), 2u);
    EXPECT_TRUE(plan.deletions.empty());

    const PushPlan pruned = PlanPush(folder, server, true);
    EXPECT_EQ(pruned.deletions, (std::vector<values::CivilDate>{{1991, 12, 1}, {1992, 1, 20}}));
    EXPECT_EQ(PlanPush(folder, {}, true).DaysToSend(), 4u);
}

TEST(FolderDays, AreTheMonthsAsCheckSeesThem) {
    LogFolder dir;
    std::vector<DayRecord> february;
    for (int16_t n = 1; n <= 31; ++n) february.push_back(Day(n, 40, 30, 30, 35, 30, 0, 'N', 0));
    dir.WriteDays("NIM-1993.FEB", february);
    dir.WriteDays("NIM-1992.JAN", {Day(1, 40, 30, 30, 35, 30, 0, 'N', 0)});
    dir.WriteDays("NOYEAR.MAR", {Day(1, 40, 30, 30, 35, 30, 0, 'N', 0)});
    FolderDays days = ReadFolderDays(dir.Path());
    EXPECT_EQ(days.refusal, "");
    ASSERT_EQ(days.months.size(), 2u);
    EXPECT_EQ(days.months[0].year, 1992);
    EXPECT_EQ(days.months[1].days.size(), 28u);
    ASSERT_EQ(days.notes.size(), 2u);
    EXPECT_NE(days.notes[0].find("NOYEAR.MAR: March without a year, left out"), std::string::npos) << days.notes[0];
    EXPECT_NE(days.notes[1].find("NIM-1993.FEB: days 29 to 31 are past the end of February 1993, left out"),
              std::string::npos)
        << days.notes[1];

    dir.WriteDays("NIM 1992.JAN", {Day(1, 40, 30, 30, 35, 30, 0, 'N', 0)});
    days = ReadFolderDays(dir.Path());
    EXPECT_NE(days.refusal.find("both hold January 1992"), std::string::npos) << days.refusal;

    LogFolder damaged;
    damaged.WriteDays("NIM-1992.JAN", {Day(1, 40, 30, 30, 35, 38, 0, 'N', 0), Day(7, 40, 30, 30, 35, 30, 0, 'N', 0)});
    days = ReadFolderDays(damaged.Path());
    EXPECT_NE(days.refusal.find("NIM-1992.JAN: day 1: wet bulb 38 above the dry bulb 35 (and 1 more)"),
              std::string::npos)
        << days.refusal;
}

TEST(NetworkTable, ShowsEveryStationInEitherUnits) {
    StationMonth oak{"oak-park-il", "Oak Park, IL", 41.885, -87.785, 2, 12.5, 2.5, 7.5, 19.05,
                     Extreme{15, {2}}, Extreme{0, {1}}};
    StationMonth lindau{"lindau", "Lindau \x1b[2J", std::nullopt, std::nullopt, 0, {}, {}, {}, {}, {}, {}};
    EXPECT_EQ(NetworkText({lindau, oak}, {2024, 3, 1}, values::UnitSystem::Metric),
              "Stations in March 2024 (\u00b0C, mm)\n"
              "\n"
              "station      days  mean high  mean low  mean  precip  highest   lowest   name\n"
              "lindau          0                                                        Lindau \\x1B[2J\n"
              "oak-park-il     2       12.5       2.5   7.5    19.1  15.0 (2)  0.0 (1)  Oak Park, IL\n");
    const std::string american = NetworkText({oak}, {2024, 3, 1}, values::UnitSystem::American);
    EXPECT_NE(american.find("oak-park-il     2       54.5      36.5  45.5    0.75  59.0 (2)  32.0 (1)"),
              std::string::npos)
        << american;
    const nlohmann::ordered_json json = NetworkJson({lindau, oak}, {2024, 3, 1}, values::UnitSystem::Metric);
    EXPECT_EQ(json["month"], "2024-03");
    EXPECT_EQ(json["stations"][0]["mean_high"], nullptr);
    EXPECT_EQ(json["stations"][1]["highest_high"], (nlohmann::ordered_json{{"value", 15.0}, {"days", {2}}}));
}

}  // namespace
}  // namespace nimbrel::companion::network
