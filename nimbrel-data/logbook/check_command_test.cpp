#include "nimbrel-data/logbook/check_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nimbrel-data/testing/fixture_log.h"
#include "nimbrel-data/testing/golden.h"

namespace nimbrel::companion {
namespace {

using testing::CommandRun;
using testing::Day;
using testing::LogFolder;

CommandRun Check(const std::vector<std::string>& args) { return testing::RunCommand(AddCheckCommand, "check", args); }

// `text` with the folder's path taken out of it, so that it reads the same in every temporary folder.
std::string WithoutFolder(std::string text, const LogFolder& dir) {
    const std::string prefix = dir.Path() + "/";
    for (size_t at; (at = text.find(prefix)) != std::string::npos;) text.erase(at, prefix.size());
    return text;
}

TEST(Check, FindsEachFaultPlantedInTheFixtureLog) {
    LogFolder dir;
    testing::LayDownFixtureLog(dir);
    const auto before = dir.Snapshot();
    const CommandRun run = Check({"--folder", dir.Path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(WithoutFolder(run.err, dir), "nimbrel-data: check: NIMX1992.JAN: no month file's name, left out\n");
    testing::ExpectGolden("fixture_log.check.txt", WithoutFolder(run.out, dir));
    EXPECT_EQ(dir.Snapshot(), before);
}

TEST(Check, ASoundMonthHasNoFindingsAndAFullOneAtMostThirtyOneDays) {
    LogFolder dir;
    std::vector<testing::DayRecord> days;
    for (int16_t n = 1; n <= 32; ++n) days.push_back(Day(n, 70, 50, 30, 60, 55, 0, 'N', 10));
    dir.WriteDays("NIM-1992.JAN", days);
    days.pop_back();
    dir.WriteDays("NIM-1992.FEB", days);  // February takes 31 days as well
    dir.Write("NIM-1992.MAR", "");

    const CommandRun sound = Check({dir.Path("NIM-1992.FEB"), dir.Path("NIM-1992.MAR")});
    EXPECT_EQ(sound.status, 0);
    EXPECT_EQ(sound.out, "2 month files checked: no faults found\n");
    EXPECT_EQ(sound.err, "");

    const CommandRun full = Check({dir.Path("NIM-1992.JAN")});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.out, dir.Path("NIM-1992.JAN") + ": 32 days: a month holds at most 31\n" +
                            "1 month file checked: 1 fault found\n");
}

TEST(Check, ValuesTheDayEntryTakesButNoWeatherHasAreReported) {
    LogFolder dir;
    dir.WriteDays("NIM-1992.JAN", {Day(1, 50, 60, 30, 55, 50, 0, 'N', 10), Day(2, 70, 50, 30, 60, 55, 0, 'N', -1),
                                   Day(3, 60, 60, 30, 60, 55, 0, 'N', 0)});
    const CommandRun run = Check({dir.Path("NIM-1992.JAN")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, dir.Path("NIM-1992.JAN") + ": day 1: low 60 above the high 50\n" + dir.Path("NIM-1992.JAN") +
                           ": day 2: cloud cover -1 % below 0\n1 month file checked: 2 faults found\n");
}

TEST(Check, AMonthFileThatCannotBeReadIsReportedAndTheOthersChecked) {
    LogFolder dir;
    dir.WriteDays("NIM-1992.JAN", {Day(1, 70, 50, 30, 60, 55, 0, 'N', 10)});
    dir.MakeFolder("NIM-1992.FEB");
    dir.MakeFifo("NIM-1992.MAR");
    const CommandRun run = Check({"--folder", dir.Path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(WithoutFolder(run.err, dir),
              "nimbrel-data: check: NIM-1992.FEB: is a folder, not a file\n"
              "nimbrel-data: check: NIM-1992.MAR: is not a plain file (a pipe, a socket or a device)\n");
    EXPECT_EQ(run.out, "3 month files checked: no faults found\n");
}

}  // namespace
}  // namespace nimbrel::companion
