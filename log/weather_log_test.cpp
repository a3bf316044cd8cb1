#include "log/weather_log.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "log/testing/log_console.h"

namespace nimbrel::weatherlog {
namespace {

using console::Colour;

using console::testing::InChild;
using testing::Day;
using testing::kJanuary1992;
using testing::kJanuaryFile;
using testing::LogConsole;

// Seven answers in the order of the record's fields. Snow has no key here, yet the expected record
// below holds 'N' for it.
constexpr const char* kAmericanDay = "70\r50\r30\r60\r55\r0\r10\r";
// A picks the menu entry and a the American standard; the space and the Return are used up before
// the first value is typed.
const std::string kAddAmerican = std::string("Aa \r") + kAmericanDay;
const DayRecord kAmericanRecord = Day(0, 70, 50, 30, 60, 55, 0, 'N', 10);

// The log numbers a day by its place in the file, so the first record added after two stored ones
// is day 3. The shared record has day 0 and needs its number set.
DayRecord Numbered(DayRecord d, int16_t day) {
    d.day = day;
    return d;
}

// The files of the working directory besides NIMB.CFG.
std::vector<std::string> MonthFilesIn(const LogConsole& t) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(t.dir.Path()))
        if (entry.path().filename() != "NIMB.CFG") names.push_back(entry.path().filename().string());
    return names;
}

// Runs the log expecting a trap to send the program to the main menu.
bool EndsAtMainMenu(LogConsole& t) {
    try {
        t.Run();
    } catch (const kit::Unwind& unwind) {
        return unwind.to == &kit::kMainMenu;
    }
    return false;
}

TEST(LogMenu, ShowsTheMonthTheLocationTheChoicesAndTheDayCount) {
    LogConsole t;
    t.WriteDays(kJanuaryFile, {Numbered(kAmericanRecord, 1), Numbered(kAmericanRecord, 2)});
    t.Keys(kJanuary1992);
    EXPECT_FALSE(t.Run());
    EXPECT_EQ(t.Row(9), std::string(25, ' ') + "January 1992");
    EXPECT_EQ(t.Row(10), std::string(25, ' ') + "Location: Millbrook, IL");
    EXPECT_EQ(t.At(9, 26).Fg(), Colour::LightBlue);
    EXPECT_EQ(t.At(10, 26).Fg(), Colour::LightBlue);
    const char* choices[] = {
        "<A>dd Weather Stats", "<R>eplace a day", "<D>isplay month", "<F>iles info", "<C>hange working month or year",
        "<Q>uit to Main menu"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(t.Row(12 + i), std::string(24, ' ') + choices[i]);
    EXPECT_EQ(t.At(12, 25).Fg(), Colour::Blue);
    EXPECT_EQ(t.Row(19), std::string(24, ' ') + "This month has 2 day(s) of record.");
}

TEST(MonthSelection, MonthsOutOfRangeAreRefusedAndTheYearIsTakenAsTyped) {
    LogConsole t;
    // No key follows for the pause, so the message is still on the screen when the run stops.
    t.Keys("13\r");
    EXPECT_FALSE(t.Run());
    EXPECT_EQ(t.Row(14), std::string(12, ' ') + "  There aren't that many months, try again...");
    EXPECT_EQ(t.con.screen.Beeps(), 1);

    struct Case {
        const char* typed;
        const char* file;
    };
    // In the first script 13 and 0 are refused, each with a space for its pause, and the closing 1
    // and 0 give January of year 0. In the other names the dot falls after eight characters: NIM-,
    // 92 and FEB run together and split as NIM-92FE.B.
    const Case cases[] = {
        {"13\r x0\r 0\r 1\r0\r", "NOYEAR.JAN"},  // x0 is not a number: the entry asks again
        {"2\r92\r", "NIM-92FE.B"},
        {"12\r-5\r", "NIM--5DE.C"},
    };
    for (const Case& c : cases) {
        LogConsole s;
        s.Keys(c.typed);
        EXPECT_FALSE(s.Run()) << c.file;
        EXPECT_TRUE(std::filesystem::exists(s.PathOf(c.file))) << c.file;
        EXPECT_EQ(s.Row(19), std::string(24, ' ') + "This month has 0 day(s) of record.") << c.file;
    }
}

TEST(MonthSelection, YearsWithoutAFileOfTheirOwnAreRefusedAndOnlyTheYearAskedAgain) {
    const std::string kYearPrompt = std::string(12, ' ') + "Which Year do you want to work with (four digits) :";
    LogConsole t;
    t.Keys("1\r12345\r");
    EXPECT_FALSE(t.Run());
    EXPECT_EQ(t.Row(12), std::string(12, ' ') + "Which Month do you want to work with (1 - 12) : 1");
    EXPECT_EQ(t.Row(14), std::string(12, ' ') + "  That year cannot be kept in a file of its own, try again...");
    EXPECT_EQ(t.At(14, 15).Fg(), Colour::Blue);
    EXPECT_EQ(t.con.screen.Beeps(), 1);

    // A key clears the message, and the year is asked on row 14 again; the month stays.
    LogConsole again;
    again.Keys("1\r12345\r", " ");
    EXPECT_FALSE(again.Run());
    EXPECT_EQ(again.Row(12), std::string(12, ' ') + "Which Month do you want to work with (1 - 12) : 1");
    EXPECT_EQ(again.Row(14), kYearPrompt);
    EXPECT_EQ(again.Row(15), "");
    EXPECT_EQ(again.con.screen.Row(), 14);
    EXPECT_EQ(again.con.screen.Col(), 65);  // right after the prompt

    // A refused line before the year leaves nothing behind either.
    LogConsole redo;
    redo.Keys("1\rx\r-32768\r", " ");
    EXPECT_FALSE(redo.Run());
    EXPECT_EQ(redo.Row(14), kYearPrompt);
    for (int row = 15; row <= 17; ++row) EXPECT_EQ(redo.Row(row), "") << row;

    struct Case {
        const char* typed;
        int beeps;
        const char* file;
    };
    const Case cases[] = {
        {"12\r9999\r", 0, "NIM-9999.DEC"},        {"12\r-999\r", 0, "NIM--999.DEC"},
        {"6\r10000\r 2026\r", 1, "NIM-2026.JUN"}, {"7\r-1000\r 32767\r 0\r", 2, "NOYEAR.JUL"},
        {"7\r19922\r 1992\r", 1, "NIM-1992.JUL"},
    };
    for (const Case& c : cases) {
        LogConsole s;
        s.Keys(c.typed);
        EXPECT_FALSE(s.Run()) << c.file;
        EXPECT_EQ(s.con.screen.Beeps(), c.beeps) << c.file;
        EXPECT_EQ(std::vector<std::string>{c.file}, MonthFilesIn(s)) << c.file;
        EXPECT_EQ(s.Row(19), std::string(24, ' ') + "This month has 0 day(s) of record.") << c.file;
    }
}

TEST(MonthSelection, OldOrNewFileOnlyForAnOldFilesAnswerOfY) {
    struct Case {
        const char* oldFiles;
        const char* answer;  // empty: the question must not come
        const char* file;
    };
    // Only a lone y or Y brings the question, and only a lone o or O picks the name with a blank;
    // "old" and an empty answer fall back to the name with a hyphen.
    const Case cases[] = {
        {"Y", "O\r", "NIM 1992.JAN"}, {"y", "o\r", "NIM 1992.JAN"}, {"Y", "old\r", "NIM-1992.JAN"},
        {"Y", "\r", "NIM-1992.JAN"},  {"y", "N\r", "NIM-1992.JAN"}, {"yes", "", "NIM-1992.JAN"},
        {"n", "", "NIM-1992.JAN"},
    };
    for (const Case& c : cases) {
        LogConsole t("\"Millbrook\",\"IL\",\"" + std::string(c.oldFiles) + "\",\"1\"\r\n");
        t.Keys(kJanuary1992);
        EXPECT_FALSE(t.Run());
        const bool asked = *c.answer != '\0';
        // Without the question the run goes on to the menu, whose fifth choice stands on row 16,
        // so the comparison gives false.
        EXPECT_EQ(t.Row(16) == std::string(12, ' ') + "Do you want to use an <O>ld data file, or a <N>ew data file :",
                  asked)
            << c.oldFiles;
        if (!asked) continue;
        // A second console starts over and answers the question, since the first one stopped in
        // front of it.
        LogConsole chosen("\"Millbrook\",\"IL\",\"" + std::string(c.oldFiles) + "\",\"1\"\r\n");
        chosen.Keys(kJanuary1992, c.answer);
        EXPECT_FALSE(chosen.Run());
        EXPECT_TRUE(std::filesystem::exists(chosen.PathOf(c.file))) << c.answer;
        EXPECT_EQ(chosen.Row(19), std::string(24, ' ') + "This month has 0 day(s) of record.") << c.answer;
    }
}

TEST(LogMenu, KeysInEitherCaseAndOthersIgnored) {
    struct Case {
        const char* keys;
        int row;
        std::string shows;
    };
    const Case cases[] = {
        {"a", 8, "     Do you want to use the M)etric, or the A)merican standard :"},
        {"r", 8, "     Do you want to use the M)etric, or the A)merican standard :"},
        {"d", 9, "              There are no records for this month, go add some..."},
        {"f", 8, "                  Months of data that has been entered:"},
        {"c", 12, std::string(12, ' ') + "Which Month do you want to work with (1 - 12) :"},
        {"xz1\x01", 19, std::string(24, ' ') + "This month has 0 day(s) of record."},
    };
    for (const Case& c : cases) {
        LogConsole t;
        t.Keys(kJanuary1992, c.keys);
        if (c.row == 19) t.Keys(console::testing::kF1Key);
        EXPECT_FALSE(t.Run()) << c.keys;
        EXPECT_EQ(t.Row(c.row), c.shows) << c.keys;
    }
}

TEST(LogMenu, ChangeQuitAndEscapeCloseTheMonthFile) {
    LogConsole change;
    change.Keys(kJanuary1992, "c");
    EXPECT_FALSE(change.Run());
    EXPECT_FALSE(change.con.files.IsOpen(kMonthFileNumber));
    change.Keys();

    LogConsole changed;
    changed.Keys(kJanuary1992, "C2\r1992\r");
    EXPECT_FALSE(changed.Run());
    EXPECT_EQ(changed.Row(9), std::string(25, ' ') + "February 1992");
    EXPECT_TRUE(std::filesystem::exists(changed.PathOf("NIM-1992.FEB")));

    for (const char* key : {"q", "Q", "\x1b"}) {
        LogConsole t;
        t.Keys(kJanuary1992, key);
        EXPECT_TRUE(t.Run()) << key;
        EXPECT_FALSE(t.con.files.IsOpen(kMonthFileNumber)) << key;
        // Compares two truth values: q and Q must show the message and Escape must not.
        EXPECT_EQ(t.Row(20) == std::string(28, ' ') + "Saving...", *key != '\x1b') << key;
    }
}

TEST(LogMenu, QuitShowsSavingBeforeTheMonthFileIsClosed) {
    LogConsole t;
    std::vector<bool> openWhenShown;
    t.keys.onShow = [&](const console::Screen& shown) {
        if (shown.RowText(20).substr(28, 9) == "Saving...")
            openWhenShown.push_back(t.con.files.IsOpen(kMonthFileNumber));
    };
    t.Keys(kJanuary1992, "q");
    EXPECT_TRUE(t.Run());
    EXPECT_EQ(openWhenShown, std::vector<bool>{true});
    EXPECT_FALSE(t.con.files.IsOpen(kMonthFileNumber));
}

// Before a day is written and synced, the terminal shows the entry as it stands, the last reading typed included.
TEST(DayEntry, TheDayIsOnTheTerminalBeforeItIsStored) {
    LogConsole t;
    std::vector<uintmax_t> sizesWhenCloudShown;
    t.keys.onShow = [&](const console::Screen& shown) {
        for (int row = 7; row <= 24; ++row)
            if (shown.RowText(row).find("Percent Cloudcover : 10") != std::string::npos)
                sizesWhenCloudShown.push_back(std::filesystem::file_size(t.PathOf(kJanuaryFile)));
    };
    t.Keys(kJanuary1992, kAddAmerican);
    EXPECT_FALSE(t.Run());  // at "Add another day"
    EXPECT_EQ(sizesWhenCloudShown, std::vector<uintmax_t>{0});
    EXPECT_EQ(t.ReadDays(kJanuaryFile).size(), 1u);
}

TEST(MonthSelection, AMissingLocationFileEndsAtTheMainMenuWithNothingCreated) {
    LogConsole t;
    std::filesystem::remove(t.PathOf("NIMB.CFG"));
    // The one Return answers the error screen. The location is read before the month is asked for,
    // so no month file has been opened yet.
    t.Keys("\r");
    EXPECT_TRUE(EndsAtMainMenu(t));
    EXPECT_FALSE(std::filesystem::exists(t.PathOf(kJanuaryFile)));
}

TEST(DayEntryFailure, AFullDiskShowsTheErrorAndTheNextEntriesRecover) {
    // The children may not write a byte into a file: for them the disk is full.
    const auto diskFull = [] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    };
    LogConsole t;
    const int shown = InChild([&] {
        diskFull();
        t.Keys(kJanuary1992, kAddAmerican);
        if (t.Run()) return 1;
        return t.Row(2) == "  ********  ERROR # 61   ********" &&
                       t.Row(4) == "  Disk full...delete some other files and try again"
                   ? 0
                   : 2;
    });
    EXPECT_EQ(shown, 0);

    LogConsole full;
    const int recovered = InChild([&] {
        diskFull();
        full.Keys(kJanuary1992, kAddAmerican, "\r");
        if (!EndsAtMainMenu(full)) return 1;
        // The month file was left open: the next entry finds it open (55, all files closed), the LogMenu's day
        // count then fails on the closed file (52) and the main menu comes back; the entry after that works.
        if (!full.con.files.IsOpen(kMonthFileNumber)) return 2;
        full.Keys(kJanuary1992, "\r\r");
        if (!EndsAtMainMenu(full) || !full.keys.keys.empty()) return 3;
        full.Keys(kJanuary1992, "\x1b");
        return full.Run() ? 0 : 4;
    });
    EXPECT_EQ(recovered, 0);
}

TEST(DayEntryFailure, AWriteThatFailsPartWayLeavesTheEarlierDaysIntact) {
    LogConsole t;
    const std::vector<DayRecord> days = {Numbered(kAmericanRecord, 1), Numbered(kAmericanRecord, 2)};
    t.WriteDays(kJanuaryFile, days);
    const std::string before = t.ReadFile(kJanuaryFile);
    // The child may not grow files past 60 bytes: the third day's write stops after 6 bytes.
    const int status = InChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // Two records take 54 bytes at 27 each, which leaves room for six. With the signal
        // ignored, a write beyond the limit fails instead of ending the process. The limit lasts
        // as long as the process does, hence the child.
        rlimit limit{60, 60};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        t.Keys(kJanuary1992, kAddAmerican, "\r");  // the error screen: no more room for the file
        return EndsAtMainMenu(t) && t.keys.keys.empty() ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    const std::string after = t.ReadFile(kJanuaryFile);
    EXPECT_EQ(after.substr(0, before.size()), before);
    // ReadDays skips an incomplete record at the end, so the six stray bytes do not count as a
    // day.
    EXPECT_EQ(t.ReadDays(kJanuaryFile), days);

    // The stray bytes are overwritten by the next day added.
    t.Keys(kJanuary1992, kAddAmerican, "n\r\x1b");
    EXPECT_TRUE(t.Run());
    // The third record starts at byte 54 and runs to 81, covering the stray bytes up to 60, so the
    // entire file can be compared.
    EXPECT_EQ(t.ReadFile(kJanuaryFile), before + EncodeDay(Numbered(kAmericanRecord, 3)));
}

TEST(DayEntryFailure, AReadOnlyDirectoryOrMonthFileShowsTheErrorAndChangesNothing) {
    LogConsole t;
    const std::vector<DayRecord> days = {Numbered(kAmericanRecord, 1)};
    t.WriteDays("NIM-1992.FEB", days);
    std::filesystem::permissions(t.PathOf("NIM-1992.FEB"), std::filesystem::perms::owner_read);
    const int status = InChild([&] {
        // Permissions do not bind the superuser; the child gives up its rights first.
        if (::geteuid() == 0) {
            if (::chown(t.dir.Path().c_str(), 65534, 65534) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                return 3;
        }
        std::filesystem::permissions(t.dir.Path(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        t.Keys(kJanuary1992);  // a new month cannot be created
        if (t.Run() || t.Row(2) != "  ********  ERROR # 70   ********") return 4;
        t.Keys(kJanuary1992, "\r");
        if (!EndsAtMainMenu(t) || !t.keys.keys.empty()) return 5;
        t.Keys("2\r1992\r", "\r");  // an existing month that may only be read
        return EndsAtMainMenu(t) && t.keys.keys.empty() ? 0 : 6;
    });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(std::filesystem::exists(t.PathOf(kJanuaryFile)));
    EXPECT_EQ(t.ReadDays("NIM-1992.FEB"), days);
}

TEST(DamagedMonthFile, IsShownAndExtendedWithoutACrash) {
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(1992);
    std::string noise(10 * kRecordSize + 5, '\0');
    for (char& c : noise) c = static_cast<char>(random() & 0xFF);
    struct Case {
        const char* label;
        std::string bytes;
        int days;
    };
    // The day count is the number of complete 27-byte records: 40 bytes give 1, 275 give 10 and
    // 1080 give 40, more than a month can have.
    const Case cases[] = {
        {"empty", "", 0},
        {"truncated", EncodeDay(Numbered(kAmericanRecord, 1)) + std::string(13, '\x7F'), 1},
        {"random", noise, 10},
        {"oversized", std::string(40 * kRecordSize, '\xFF'), 40},
    };
    for (const Case& c : cases) {
        LogConsole t;
        t.WriteFile(kJanuaryFile, c.bytes);
        // Show the month (a key for the pause after row 19, one for the menu), then add a day; a month of 31
        // days or more is full and gets none.
        t.Keys(kJanuary1992, "Dn", c.days >= 19 ? "  " : " ");
        t.Keys(c.days >= kMonthDays ? "Aa  " : kAddAmerican + "n\r", "\x1b");
        EXPECT_TRUE(t.Run()) << c.label;
        const std::string after = t.ReadFile(kJanuaryFile);
        // Only complete records must survive; an incomplete tail is where the next day gets
        // written.
        const size_t kept = static_cast<size_t>(c.days) * kRecordSize;
        EXPECT_EQ(after.substr(0, kept), c.bytes.substr(0, kept)) << c.label;
        if (c.days < kMonthDays) {
            // Comparing all that follows the kept records also shows that the tail is gone: the
            // new 27 bytes cover the 13 or 5 stray ones.
            EXPECT_EQ(after.substr(kept), EncodeDay(Numbered(kAmericanRecord, static_cast<int16_t>(c.days + 1))))
                << c.label;
        } else {
            EXPECT_EQ(after, c.bytes) << c.label;
        }
    }
}

TEST(DamagedMonthFile, TooLongForADayCountEndsAtTheMainMenuUntouched) {
    LogConsole t;
    t.WriteFile(kJanuaryFile, "");
    // At 27 bytes a record this length makes 32768 days, one more than a 16-bit day count can hold
    // (32767).
    std::filesystem::resize_file(t.PathOf(kJanuaryFile), 884736);
    // Overflow (6): all files closed, the add-a-day screen, whose day count fails on the closed file (52).
    t.Keys(kJanuary1992, "\r", "\r");
    EXPECT_TRUE(EndsAtMainMenu(t));
    EXPECT_TRUE(t.keys.keys.empty());
    EXPECT_EQ(std::filesystem::file_size(t.PathOf(kJanuaryFile)), 884736u);
}

TEST(ResumeAtDayEntry, FailsOnTheClosedMonthFileAndGoesToTheMainMenu) {
    LogConsole t;
    t.log.month = WorkingMonth(1, 1992);
    try {
        ResumeAtDayEntry(t.con, t.location, t.log, t.units);
    } catch (const console::testing::KeysExhausted&) {}
    EXPECT_EQ(t.Row(2), "  ********  ERROR # 52   ********");
    EXPECT_EQ(t.Row(4), "  Bad filename or number");

    LogConsole resumed;
    resumed.Keys("\r");
    try {
        ResumeAtDayEntry(resumed.con, resumed.location, resumed.log, resumed.units);
        ADD_FAILURE() << "the add-a-day screen ran on a closed file";
    } catch (const kit::Unwind& unwind) {
        EXPECT_EQ(unwind.to, &kit::kMainMenu);
    }
}

// A key source that, once its script has run out, tells the parent which screen it waits on and then waits
// until it is killed.
struct WaitingKeys : console::testing::ScriptedKeys {
    int reportFd = -1;
    std::optional<console::Key> NextKey(const console::Screen& screen,
                                        std::optional<std::chrono::milliseconds> timeout) override {
        if (!keys.empty() || timeout) return ScriptedKeys::NextKey(screen, timeout);
        const std::string row = screen.RowText(13);
        if (::write(reportFd, row.data(), row.size()) < 0) ::_exit(1);
        for (;;) ::pause();
    }
};

TEST(DayEntryFailure, KilledAtTheNextDayQuestionLosesNoStoredDay) {
    LogConsole t;
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        WaitingKeys keys;
        keys.reportFd = report[1];
        for (char c : kJanuary1992 + kAddAmerican + "\r" + kAmericanDay) keys.keys.push_back(console::Key::Typed(c));
        console::testing::CapturedPrinter printer;
        console::testing::FixedClock clock;
        console::Console con(keys, printer, clock, t.dir.Path());
        location::Location location;
        LogSession log;
        kit::UnitAnswer units;
        try {
            WeatherLog(con, location, log, units);
        } catch (...) {}
        ::_exit(1);
    }
    ::close(report[1]);
    std::string row(80, '\0');
    ssize_t got = ::read(report[0], row.data(), row.size());
    ::close(report[0]);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_EQ(got, 80);
    EXPECT_EQ(row.substr(0, 49), std::string(24, ' ') + "Add another day, Y/n : ? ");
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(t.ReadDays(kJanuaryFile),
              (std::vector<DayRecord>{Numbered(kAmericanRecord, 1), Numbered(kAmericanRecord, 2)}));
    EXPECT_EQ(t.ReadFile(kJanuaryFile).size(), 2u * kRecordSize);
}

}  // namespace
}  // namespace nimbrel::weatherlog
