#include "forecast/journal/journal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "forecast/report.h"
#include "forecast/rules/barometer.h"
#include "kit/testing/test_console.h"
#include "values/conversions.h"

namespace nimbrel::forecast {
namespace {

using console::testing::InChild;
using console::testing::KeysExhausted;
using kit::testing::TestConsole;
using nlohmann::json;

Observation Obs(double inches, int16_t mb, char tendency, int16_t t, int16_t humidity, int16_t wind, int16_t sky) {
    return Observation{mb, inches, tendency, t, humidity, wind, sky};
}

TEST(Journal, LocalTimeIsIso8601) {
    EXPECT_EQ(LocalTime({2026, 12, 22}, 43200.0), "2026-12-22T12:00:00");
    EXPECT_EQ(LocalTime({999, 3, 7}, 3723.99), "0999-03-07T01:02:03");
    EXPECT_EQ(LocalTime({2027, 1, 1}, 86399.9), "2027-01-01T23:59:59");
}

// The line holds the observation as entered, every rule that matched, and the phrases of the lines written: all
// matching rules' lines, or the first rule's alone when printing.
TEST(Journal, LineHoldsTheObservationTheRulesAndThePhrasesWritten) {
    const Observation american = Obs(30.12, 1020, 'R', 45, 60, 4, 2);  // R2 and R8
    // No rule: the default line.
    const Observation metric = Obs(values::InchesFromMillibars(1030), 1030, 'S', -3, 100, 8, 3);
    struct Case {
        values::UnitSystem units;
        Observation obs;
        bool printing;
        json expected;
    };
    const Case cases[] = {
        {values::UnitSystem::American, american, false,
         json::parse(R"({"time":"2026-12-22T12:00:00","unit":"A","inHg":30.12,"mb":1020,"tendency":"R",
            "temperature":45,"humidity":60,"wind":4,"sky":2,"band":2,"rules":[2,8],"printed":false,
            "phrases":[[1],[29,33],[18],[18],[20,27],[1]]})")},
        {values::UnitSystem::American, american, true,
         json::parse(R"({"time":"2026-12-22T12:00:00","unit":"A","inHg":30.12,"mb":1020,"tendency":"R",
            "temperature":45,"humidity":60,"wind":4,"sky":2,"band":2,"rules":[2,8],"printed":true,
            "phrases":[[1],[29,33],[18]]})")},
        {values::UnitSystem::Metric, metric, false,
         json{{"time", "2026-12-22T12:00:00"},
              {"unit", "M"},
              {"inHg", values::InchesFromMillibars(1030)},
              {"mb", 1030},
              {"tendency", "S"},
              {"temperature", -3},
              {"humidity", 100},
              {"wind", 8},
              {"sky", 3},
              {"band", 1},
              {"rules", json::array()},
              {"printed", false},
              {"phrases", json::array({json::array()})}}},
    };
    for (const Case& c : cases) {
        const JournalEntry entry = MakeJournalEntry("2026-12-22T12:00:00", c.units, c.obs, c.printing);
        const std::string line = ToJson(entry).dump();
        EXPECT_EQ(json::parse(line), c.expected) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
        std::string problem;
        EXPECT_EQ(ParseJournalLine(line, problem), entry) << problem;
    }
}

TEST(Journal, ADamagedLineIsNoEntryAndSaysWhy) {
    const std::string good = ToJson(MakeJournalEntry("2026-12-22T12:00:00", values::UnitSystem::American,
                                                     Obs(30.12, 1020, 'R', 45, 60, 4, 2), false))
                                 .dump();
    auto with = [&](const char* key, json value) {
        json j = json::parse(good);
        if (value.is_discarded()) j.erase(key);
        else j[key] = value;
        return j.dump();
    };
    struct Case {
        std::string line;
        std::string problem;
    };
    const Case cases[] = {
        {"", "not a JSON object"},
        {good.substr(0, good.size() - 1), "not a JSON object"},  // cut short
        {"[1,2]", "not a JSON object"},
        {"\x01\xff", "not a JSON object"},
        {good + std::string(1, '\0') + "\r", "not a JSON object"},  // what follows a NUL byte is read too
        {good + std::string(3, '\0') + good, "not a JSON object"},
        {with("sky", json(json::value_t::discarded)), "no \"sky\""},
        {with("unit", "X"), "\"unit\" is not one of the letters AM"},
        {with("tendency", "RF"), "\"tendency\" is not one of the letters RFS"},
        {with("mb", 40000), "\"mb\" is not a whole number from -32768 to 32767"},
        {with("temperature", 4.5), "\"temperature\" is not a whole number from -32768 to 32767"},
        // Above the largest signed 64-bit number: read as such, not wrapped round to -1 or -32768.
        {with("temperature", UINT64_MAX), "\"temperature\" is not a whole number from -32768 to 32767"},
        {with("mb", UINT64_MAX - 32767), "\"mb\" is not a whole number from -32768 to 32767"},
        {with("inHg", "30"), "\"inHg\" is not a number"},
        {with("band", 5), "\"band\" is not a whole number from 1 to 4"},
        {with("rules", json::array({2, 39})), "\"rules\" is not an array of rule numbers from 1 to 38"},
        {with("printed", 0), "\"printed\" is not true or false"},
        {with("phrases", json::array({1})), "\"phrases\" is not an array of arrays of phrase numbers from 1 to 33"},
        {with("time", 2026), "\"time\" is not a text"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(ParseJournalLine(c.line, problem)) << c.line;
        EXPECT_EQ(problem, c.problem) << c.line;
    }
}

// A report for Millbrook on 12-22-2026 at noon, run to the "return to menu" wait.
struct Forecast : TestConsole {
    void Run(const char* typed = "\r") {
        Keys(typed);
        EXPECT_THROW(Report(con, "Millbrook", values::UnitSystem::American, Obs(30.12, 0, 'R', 45, 60, 4, 2)),
                     KeysExhausted);
        EXPECT_EQ(Row(22), "                   Press any key to return to menu...");
    }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            names.insert(entry.path().filename().string());
        return names;
    }
};

const char* const kLine =
    R"({"time":"2026-12-22T12:00:00","unit":"A","inHg":30.12,"mb":1020,"tendency":"R","temperature":45,)"
    R"("humidity":60,"wind":4,"sky":2,"band":2,"rules":[2,8],"printed":false,)"
    R"("phrases":[[1],[29,33],[18],[18],[20,27],[1]]})"
    "\n";

// Every screen the user saw, and the last one.
void ExpectSameScreens(const Forecast& t, const Forecast& without) {
    EXPECT_TRUE(t.con.screen == without.con.screen);
    ASSERT_EQ(t.keys.shown.size(), without.keys.shown.size());
    for (size_t i = 0; i < t.keys.shown.size(); ++i) EXPECT_TRUE(t.keys.shown[i] == without.keys.shown[i]) << i;
}

TEST(Journal, AForecastAddsOneLineInAnyLetterCaseAndChangesNothingElse) {
    Forecast without;
    without.Run();
    EXPECT_TRUE(without.Names().empty()) << "no file appears without a journal";

    for (const char* name : {"NIMBFCST.LOG", "nimbfcst.log", "NimbFcst.Log"}) {
        Forecast t;
        t.WriteFile(name, "{\"earlier\":1}\n");
        t.Run();
        EXPECT_EQ(t.ReadFile(name), std::string("{\"earlier\":1}\n") + kLine) << name;
        EXPECT_EQ(t.Names(), std::set<std::string>{name});
        ExpectSameScreens(t, without);
    }
}

TEST(Journal, APrintedForecastKeepsEveryRuleThatMatched) {
    Forecast t;
    t.WriteFile("NIMBFCST.LOG", "");
    t.Run("y\r ");
    const json line = json::parse(t.ReadFile("NIMBFCST.LOG"));
    EXPECT_EQ(line["rules"], json::array({2, 8}));
    EXPECT_EQ(line["printed"], true);
    EXPECT_EQ(line["phrases"], json::parse("[[1],[29,33],[18]]"));
}

// However the journal cannot take the line, the forecast goes on as without one: no error screen, no wait, and
// the journal as it was.
TEST(Journal, AJournalThatCannotBeWrittenCostsOnlyItsLine) {
    Forecast without;
    without.Run();
    enum class Damage { ReadOnly, DiskFull, Folder, Pipe, LinkToNothing };
    for (Damage damage : {Damage::ReadOnly, Damage::DiskFull, Damage::Folder, Damage::Pipe, Damage::LinkToNothing}) {
        SCOPED_TRACE(static_cast<int>(damage));
        Forecast t;
        const std::string before = "{\"earlier\":1}\n";
        const auto journal = t.PathOf("NIMBFCST.LOG");
        if (damage == Damage::Folder) std::filesystem::create_directory(journal);
        else if (damage == Damage::Pipe) ASSERT_EQ(::mkfifo(journal.c_str(), 0600), 0);
        else if (damage == Damage::LinkToNothing) std::filesystem::create_symlink("gone.log", journal);
        else t.WriteFile("NIMBFCST.LOG", before);
        const int status = InChild([&] {
            if (damage == Damage::DiskFull) {
                ::signal(SIGXFSZ, SIG_IGN);
                // Room for a few bytes of the line only: what was written of it must not stay.
                const rlimit limit{before.size() + 6, before.size() + 6};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            } else if (damage == Damage::ReadOnly) {
                std::filesystem::permissions(journal, std::filesystem::perms::owner_read);
                // Permissions do not bind the superuser; the child gives up its rights first.
                if (::geteuid() == 0 &&
                    (::chown(t.dir.Path().c_str(), 65534, 65534) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                    return 3;
            }
            t.Run();
            if (!t.keys.keys.empty()) return 4;
            return t.con.screen == without.con.screen && t.keys.shown.size() == without.keys.shown.size() ? 0 : 5;
        });
        EXPECT_EQ(status, 0);
        if (damage == Damage::ReadOnly || damage == Damage::DiskFull) {
            EXPECT_EQ(t.ReadFile("NIMBFCST.LOG"), before);
        }
        if (damage == Damage::LinkToNothing) {
            EXPECT_FALSE(std::filesystem::exists(t.PathOf("gone.log")));
        }
    }
}

}  // namespace
}  // namespace nimbrel::forecast
