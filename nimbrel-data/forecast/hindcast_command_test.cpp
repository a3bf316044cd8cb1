#include "nimbrel-data/forecast/hindcast_command.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "forecast/rules/barometer.h"
#include "forecast/journal/journal.h"
#include "log/records/month_naming.h"
#include "nimbrel-data/forecast/score_command.h"
#include "nimbrel-data/testing/log_folder.h"

namespace nimbrel::companion {
namespace {

using nlohmann::json;
using testing::CommandRun;
using testing::LogFolder;

weatherlog::DayRecord American(int16_t n, float barometer, int16_t high, int16_t cover, float precipitation = 0) {
    return testing::Day(n, high, static_cast<int16_t>(high - 15), barometer, 50, 45, precipitation, 'N', cover);
}

// March 2026 and two days of April. The 1st has no day before; the 5th no barometer, which also leaves the 6th
// without a tendency; April 1st follows a March 31st the log does not hold.
void WriteLog(const LogFolder& folder) {
    folder.WriteDays("NIM-2026.MAR",
                     {American(1, 30.00f, 50, 20), American(2, 30.05f, 52, 35, 0.2f), American(3, 30.06f, 49, 80, 0.4f),
                      American(4, 29.90f, 47, 60), American(5, 0, 45, 10), American(6, 29.80f, 44, 100, 1.0f),
                      American(7, 29.70f, 43, 5)});
    folder.WriteDays("NIM-2026.APR", {American(1, 30.20f, 60, 50), American(2, 30.25f, 62, 40, 0.1f)});
}

CommandRun Hindcast(const LogFolder& folder, std::vector<std::string> args) {
    args.insert(args.end(), {"--folder", folder.Path(), "--hemisphere", "north"});
    return testing::RunCommand(AddHindcastCommand, "hindcast", args);
}

// The journal the program would have written had its user typed each day's readings with the wind from the west.
std::string Journal() {
    struct Typed {
        const char* time;
        double inches;
        char tendency;
        int16_t high;
        int16_t sky;
    };
    const Typed typed[] = {
        {"2026-03-02T00:00:00", 30.05, 'R', 52, 2},  // 0.05 higher; 35 % high clouds
        {"2026-03-03T00:00:00", 30.06, 'S', 49, 5},  // 0.01 higher; 80 % and rain: overcast with precipitation
        {"2026-03-04T00:00:00", 29.90, 'F', 47, 3},  // 0.16 lower; 60 % low clouds
        {"2026-03-07T00:00:00", 29.70, 'F', 43, 1},  // 5 % clear
        {"2026-04-02T00:00:00", 30.25, 'R', 62, 2},
    };
    std::string journal;
    for (const Typed& t : typed) {
        const forecast::Observation obs{
            forecast::MillibarsFromInches(t.inches), t.inches, t.tendency, t.high, 0, 4, t.sky};
        journal +=
            forecast::ToJson(forecast::MakeJournalEntry(t.time, values::UnitSystem::American, obs, false)).dump() +
            "\n";
    }
    return journal;
}

TEST(Hindcast, ScoresTheLogsDaysAsScoreCompareScoresTheirJournal) {
    LogFolder folder;
    WriteLog(folder);
    const auto before = folder.Snapshot();
    const CommandRun run = Hindcast(folder, {"--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folder.Snapshot(), before);  // no journal written, nothing changed
    const json hindcast = json::parse(run.out);
    EXPECT_EQ(hindcast["hindcast"], true);
    EXPECT_EQ(hindcast["wind"], 4);
    EXPECT_EQ(hindcast["days_left_out"], 4);
    EXPECT_EQ(hindcast["forecasts"], 5);

    LogFolder journaled;
    WriteLog(journaled);
    journaled.Write("NIMBFCST.LOG", Journal());
    const CommandRun compare = testing::RunCommand(
        AddScoreCommand, "score", {"--compare", "--json", "--hemisphere", "north", "--folder", journaled.Path()});
    ASSERT_EQ(compare.status, 0) << compare.err;
    const json scored = json::parse(compare.out);
    for (const char* key : {"forecasts", "forecasters", "best", "reliability", "months"})
        EXPECT_EQ(hindcast[key], scored[key]) << key;
    EXPECT_EQ(hindcast["forecasters"]["rules"]["verified"], 3);  // the next days of March 7th and April 2nd: none
}

TEST(Hindcast, LabelledAsAHindcastAndChosenByDayAndWind) {
    LogFolder folder;
    WriteLog(folder);
    const CommandRun text = Hindcast(folder, {"--from", "2026-03-03", "--to", "2026-03-31", "--wind", "2"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')),
              "Hindcast of the log, the wind taken as 2 (S) every day: 3 forecasts from 2026-03-03 to 2026-03-07");
    EXPECT_NE(text.out.find("\n2 recorded days left out: "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("on this hindcast of the log"), std::string::npos) << text.out;

    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Case refusals[] = {
        {{"--from", "2026-13-01"}, 1, "nimbrel-data: hindcast: --from 2026-13-01 is not a day written YYYY-MM-DD\n"},
        {{"--from", "2026-03-05", "--to", "2026-03-04"},
         1,
         "nimbrel-data: hindcast: --from 2026-03-05 comes after --to 2026-03-04\n"},
        {{"--wind", "9"}, 2, ""},
        {{"--wind", "0"}, 2, ""},
    };
    for (const Case& c : refusals) {
        const CommandRun run = Hindcast(folder, c.args);
        EXPECT_EQ(run.status, c.status) << c.args.back();
        EXPECT_EQ(run.out, "");
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err);
        }
    }
}

// A NOYEAR file's days have no date: the December before January of the year 1 is not the NOYEAR December.
TEST(Hindcast, ANoyearMonthIsNoDayBefore) {
    LogFolder folder;
    std::vector<weatherlog::DayRecord> december;
    for (int16_t n = 1; n <= 31; ++n) december.push_back(American(n, 30.00f, 50, 20));
    folder.WriteDays("NOYEAR.DEC", december);
    const std::string january = weatherlog::StoredName(weatherlog::LongName(1, 1, weatherlog::Naming::Current));
    folder.WriteDays(january, {American(1, 30.10f, 50, 20), American(2, 30.20f, 50, 20)});
    const json run = json::parse(Hindcast(folder, {"--json"}).out);
    EXPECT_EQ(run["forecasts"], 1);
    EXPECT_EQ(run["days_left_out"], 1);
}

}  // namespace
}  // namespace nimbrel::companion
