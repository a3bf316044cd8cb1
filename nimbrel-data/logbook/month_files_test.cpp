#include "nimbrel-data/logbook/month_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nimbrel-data/testing/log_folder.h"

namespace nimbrel::companion {
namespace {

using testing::Day;
using testing::LogFolder;
using weatherlog::Naming;

std::vector<std::string> Names(const MonthFolder& folder) {
    std::vector<std::string> names;
    for (const MonthFileEntry& e : folder.months) names.push_back(e.name);
    return names;
}

TEST(MonthFolder, ListsMonthFilesInDateOrderAndNotesNamesLeftOut) {
    LogFolder dir;
    for (const char* name : {"NIM-1992.FEB", "NIM-1992.JAN", "NIM 1992.JAN", "NIM 1991.DEC", "NOYEAR.MAR", "NIM-92JA.N",
                             "nim-2026.sep", "NIMX1992.JAN", "NIM-1992.TXT", "NIMB.CFG", "NIMBFCST.LOG", "drought.dat"})
        dir.Write(name, "");
    const MonthFolder folder = FindMonthFiles(dir.Path());
    ASSERT_EQ(folder.problem, "");
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"NOYEAR.MAR", "NIM-92JA.N", "NIM 1991.DEC", "NIM-1992.JAN",
                                                       "NIM 1992.JAN", "NIM-1992.FEB", "nim-2026.sep"}));
    EXPECT_EQ(folder.notes, (std::vector<std::string>{dir.Path("NIM-1992.TXT") + ": no month file's name, left out",
                                                      dir.Path("NIMX1992.JAN") + ": no month file's name, left out"}));
    const MonthFileEntry& earlier = folder.months[4];
    EXPECT_EQ(earlier.path, dir.Path("NIM 1992.JAN"));
    EXPECT_EQ(earlier.month, 1);
    EXPECT_EQ(earlier.year, 1992);
    EXPECT_EQ(earlier.naming, Naming::Earlier);
    EXPECT_EQ(folder.months[0].year, 0);
}

TEST(MonthFolder, KeepsOneFileAMonthTheStoredLetterCaseFirst) {
    LogFolder dir;
    for (const char* name : {"nim-1992.jan", "NIM-1992.JAN", "Nim-1992.Feb", "nim-1992.feb"}) dir.Write(name, "");
    const MonthFolder folder = FindMonthFiles(dir.Path());
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"NIM-1992.JAN", "Nim-1992.Feb"}));
    ASSERT_EQ(folder.notes.size(), 2u);
    EXPECT_EQ(folder.notes[0],
              dir.Path("nim-1992.feb") + ": a second file for February 1992 beside Nim-1992.Feb, left out");
    EXPECT_EQ(folder.notes[1],
              dir.Path("nim-1992.jan") + ": a second file for January 1992 beside NIM-1992.JAN, left out");
}

TEST(MonthFolder, AFolderThatCannotBeReadIsAProblem) {
    LogFolder dir;
    EXPECT_EQ(FindMonthFiles(dir.Path("missing")).problem, "no such file or directory");
    EXPECT_EQ(MonthFileAt(dir.Path("NIM 1991.DEC"))->naming, Naming::Earlier);
    EXPECT_FALSE(MonthFileAt(dir.Path("NIMB.CFG")));
}

TEST(ReadMonth, WholeRecordsInOrderAndThePartialOneLeftOut) {
    LogFolder dir;
    const std::vector<testing::DayRecord> days = {Day(1, 70, 50, 30.12f, 60, 55, 0, 'N', 10),
                                                  Day(2, 21, -12, 1013.25f, 18, 15, 12.5f, 'Y', 100)};
    dir.WriteDays("NIM-1992.FEB", days, "stray");
    const MonthRead read = ReadMonth(*MonthFileAt(dir.Path("NIM-1992.FEB")));
    ASSERT_TRUE(read.month) << read.problem;
    EXPECT_EQ(read.month->days, days);
    EXPECT_EQ(read.month->strayBytes, 5u);
    EXPECT_EQ(read.month->file.month, 2);

    dir.Write("NIM-1992.MAR", "");
    EXPECT_TRUE(ReadMonth(*MonthFileAt(dir.Path("NIM-1992.MAR"))).month->days.empty());
}

TEST(ReadMonth, OnlyAPlainFileOfAMonthsSizeIsRead) {
    LogFolder dir;
    dir.MakeFolder("NIM-1992.JAN");
    dir.MakeFifo("NIM-1992.FEB");  // nobody writes into it: reading must not wait
    dir.Write("NIM-1992.MAR", "");
    std::filesystem::resize_file(dir.Path("NIM-1992.MAR"), 32768 * 27);
    dir.Write("NIM-1992.APR", "");
    std::filesystem::resize_file(dir.Path("NIM-1992.APR"), 32767 * 27 + 26);
    struct Case {
        const char* name;
        std::string problem;
    };
    const Case cases[] = {
        {"NIM-1992.JAN", "is a folder, not a file"},
        {"NIM-1992.FEB", "is not a plain file (a pipe, a socket or a device)"},
        {"NIM-1992.MAR", "holds more than 32767 records, more than the log can count: no month file"},
        {"NIM-1992.MAY", "no such file or directory"},
    };
    for (const Case& c : cases) {
        const MonthRead read = ReadMonth(*MonthFileAt(dir.Path(c.name)));
        EXPECT_FALSE(read.month) << c.name;
        EXPECT_EQ(read.problem, c.problem) << c.name;
    }
    EXPECT_EQ(ReadMonth(*MonthFileAt(dir.Path("NIM-1992.APR"))).month->days.size(), 32767u);
}

}  // namespace
}  // namespace nimbrel::companion
