// The fault sweep: the files stay real, and the system calls made through the seam (posix/system_call.h) fail one
// at a time, the n-th with ENOSPC, EIO or EROFS, for every n that a path makes when nothing fails.
//
// The program's paths: each run must end in the failure handling (the trap in force gets the code of that error)
// or, where the failed call decided nothing, exactly as the run without a failure ends; and every file must be
// wholly as it was or wholly as the path makes it: no record partly written, no earlier day or record touched,
// nothing else created.
//
// nimbrel-data's writes: each run must succeed or refuse with its message, and once the next run in the folder has
// settled it (posix::FinishInterruptedChange, as every run does first), every folder it touches must be wholly as
// it was or wholly as the run without a failure left it: no file partly written, none of a set old and another
// new, no temporary file left.
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "console/testing/in_memory_console.h"
#include "kit/main_trap.h"
#include "location/location_reader.h"
#include "log/records/month_file.h"
#include "log/resume_places.h"
#include "log/weather_log.h"
#include "nimbrel-data/charting/chart_command.h"
#include "nimbrel-data/forecast/journal_command.h"
#include "nimbrel-data/logbook/backup_command.h"
#include "nimbrel-data/logbook/check_command.h"
#include "nimbrel-data/logbook/import_command.h"
#include "nimbrel-data/logbook/restore_command.h"
#include "nimbrel-data/site/site_command.h"
#include "nimbrel-data/sun/sun_command.h"
#include "nimbrel-data/testing/run_command.h"
#include "posix/folder_change.h"
#include "posix/system_call.h"
#include "posix/whole_files.h"

namespace nimbrel {
namespace {

using console::FailureCode;
using console::testing::CapturedPrinter;
using console::testing::FixedClock;
using console::testing::KeysExhausted;
using console::testing::ScriptedKeys;
using console::testing::TempDir;
using weatherlog::DayRecord;
using weatherlog::EncodeDay;

// A console that notes every failure handed to a trap and types the key the trap waits for (the error screen's
// Enter, the printer or listing message's key), so that the scripted keys go on where the program goes on.
class NotingConsole : public console::Console {
public:
    NotingConsole(ScriptedKeys& keys, CapturedPrinter& printer, FixedClock& clock, const std::filesystem::path& dir)
        : Console(keys, printer, clock, dir), keys_(keys) {}

    void Raise(FailureCode code, std::source_location where) override {
        if (inTrap_) return Console::Raise(code, where);  // not trapped again; the trap's own step goes on
        raised.push_back({code, InForce() == mainTrap});
        keys_.keys.push_front(console::Key::Typed(console::kEnter));
        inTrap_ = true;
        try {
            Console::Raise(code, where);
        } catch (...) {
            inTrap_ = false;
            throw;
        }
        inTrap_ = false;
    }

    struct Raised {
        FailureCode code;
        bool byMainTrap;  // MainTrap was in force
    };
    std::vector<Raised> raised;
    const console::FailureSink* mainTrap = nullptr;

private:
    ScriptedKeys& keys_;
    bool inTrap_ = false;
};

// The screens a run waited on, as text, so that two runs can be compared screen by screen (the listing's folder and
// free space are left out: each run has a folder of its own).
std::vector<std::string> ScreensWaitedOn(const ScriptedKeys& keys, const std::string& dir) {
    std::vector<std::string> screens;
    for (const console::Screen& screen : keys.waits) {
        std::string text;
        for (int row = 1; row <= console::Screen::kRows; ++row) {
            const std::string line = screen.RowText(row);
            const bool varies = line.find("Bytes free") != std::string::npos || line.find(dir) != std::string::npos;
            text += (varies ? "(varies)" : line) + "\n";
        }
        if (screens.empty() || screens.back() != text) screens.push_back(text);
    }
    return screens;
}

// How a run ended: back where it was called from, at the main menu after a trap, or neither (its keys ran out).
enum class Ending { Returned, MainMenu, Stuck };

struct Snapshot {
    std::map<std::string, std::string> contents;
    bool operator==(const Snapshot&) const = default;
};

// One way through the program and what it may leave behind.
struct Path {
    const char* name;
    std::map<std::string, std::string> before;  // the working directory's files
    std::string keys;
    bool fromLocationReader;  // otherwise from the weather log's month question
    // The contents a file may have afterwards besides its old ones (the first: what the path makes of it).
    std::map<std::string, std::vector<std::string>> made;
};

struct Outcome {
    std::vector<NotingConsole::Raised> raised;
    Ending ending = Ending::Stuck;
    uint64_t calls = 0;
    Snapshot after;
    std::vector<std::string> printed;
    std::vector<std::string> screens;
};

// Disarms the seam however the run ends.
struct Armed {
    Armed(uint64_t n, int err) { posix::FailSystemCall(n, err); }
    ~Armed() { posix::FailSystemCall(0, 0); }
    Armed(const Armed&) = delete;
    Armed& operator=(const Armed&) = delete;
};

Outcome RunPath(const Path& path, uint64_t failingCall, int err) {
    TempDir dir;
    for (const auto& [name, bytes] : path.before) std::ofstream(dir.Path() / name, std::ios::binary) << bytes;
    ScriptedKeys keys;
    keys.keepWaits = true;
    CapturedPrinter printer;
    FixedClock clock;
    NotingConsole con(keys, printer, clock, dir.Path());
    kit::MainTrap mainTrap(con, weatherlog::kDayEntry);
    kit::TrapInForce inForce(con, mainTrap);
    con.mainTrap = &mainTrap;
    app::Session session;
    for (char c : path.keys) keys.keys.push_back(console::Key::Typed(c));

    Outcome out;
    {
        Armed armed(failingCall, err);
        try {
            if (path.fromLocationReader) location::LocationReader(con, session.location);
            else weatherlog::WeatherLog(con, session.location, session.log, session.unitAnswer);
            out.ending = Ending::Returned;
        } catch (const kit::Unwind& unwind) {
            if (unwind.to == &kit::kMainMenu) out.ending = Ending::MainMenu;
        } catch (const KeysExhausted&) {}
        out.calls = posix::SystemCallsMade();
    }
    con.files.CloseAll();
    out.raised = con.raised;
    out.printed = printer.lines;
    out.screens = ScreensWaitedOn(keys, dir.Path().string());
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        std::ostringstream bytes;
        bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        out.after.contents[entry.path().filename().string()] = bytes.str();
    }
    return out;
}

// Runs `path` once without a failure, then once for every call it made and every error.
void Sweep(const Path& path) {
    const Outcome clean = RunPath(path, 0, 0);
    EXPECT_TRUE(clean.raised.empty()) << path.name;
    EXPECT_EQ(clean.ending, Ending::Returned) << path.name;
    for (const auto& [name, made] : path.made) EXPECT_EQ(clean.after.contents.at(name), made.front()) << path.name;

    std::set<uint64_t> harmless;
    for (uint64_t n = 1; n <= clean.calls; ++n) {
        for (int err : {ENOSPC, EIO, EROFS}) {
            const Outcome run = RunPath(path, n, err);
            const std::string where =
                std::string(path.name) + ", call " + std::to_string(n) + " failing with " + std::strerror(err);
            const FailureCode code = console::CodeForErrno(err);
            const auto raised = std::find_if(run.raised.begin(), run.raised.end(),
                                             [code](const NotingConsole::Raised& r) { return r.code == code; });
            const bool handled = raised != run.raised.end();
            if (!handled) {
                harmless.insert(n);
                EXPECT_TRUE(run.raised.empty() && run.ending == clean.ending && run.after == clean.after &&
                            run.printed == clean.printed && run.screens == clean.screens)
                    << where << ": neither handled nor without effect";
            } else {
                EXPECT_NE(run.ending, Ending::Stuck) << where << ": the program did not go on";
                if (raised->byMainTrap) {
                    const std::string heading = "ERROR # " + std::to_string(console::Number(code)) + " ";
                    EXPECT_TRUE(std::any_of(
                        run.screens.begin(), run.screens.end(),
                        [&](const std::string& screen) { return screen.find(heading) != std::string::npos; }))
                        << where << ": no error screen";
                }
            }
            std::set<std::string> names;
            for (const auto& [name, bytes] : run.after.contents) names.insert(name);
            std::set<std::string> expected;
            for (const auto& [name, bytes] : path.before) expected.insert(name);
            for (const auto& [name, bytes] : path.made) expected.insert(name);
            EXPECT_TRUE(std::includes(expected.begin(), expected.end(), names.begin(), names.end()))
                << where << ": a file was created";
            for (const auto& [name, bytes] : run.after.contents) {
                const auto old = path.before.find(name);
                const auto made = path.made.find(name);
                const bool wholeOld = old != path.before.end() && bytes == old->second;
                const bool wholeNew = made != path.made.end() &&
                                      std::find(made->second.begin(), made->second.end(), bytes) != made->second.end();
                EXPECT_TRUE(wholeOld || wholeNew)
                    << where << ": " << name << " is neither its old nor its new self (" << bytes.size() << " bytes)";
            }
        }
    }
    std::string list;
    for (uint64_t n : harmless) list += " " + std::to_string(n);
    std::printf("[ sweep    ] %s: %llu calls, each failed with 3 errors; without effect:%s\n", path.name,
                static_cast<unsigned long long>(clean.calls), list.empty() ? " none" : list.c_str());
}

DayRecord Day(int16_t day, int16_t high) {
    DayRecord d;
    d.day = day;
    d.highTemp = high;
    d.lowTemp = 50;
    d.barometer = 30.0f;
    d.dryBulb = 60;
    d.wetBulb = 55;
    d.cloudCover = 10;
    return d;
}

const std::string kLocation = "\"Millbrook\",\"IL\",\"n\",\"1\"\r\n";
const std::string kMonth = "NIM-1992.JAN";
const std::string kTwoDays = EncodeDay(Day(1, 71)) + EncodeDay(Day(2, 72));
// Month question for January 1992, then the readings of an American day: high 70, low 50, barometer 30, dry 60,
// wet 55, no precipitation, cloud 10.
const std::string kJanuary = "1\r1992\r";
const std::string kReadings = "70\r50\r30\r60\r55\r0\r10\r";

TEST(FaultSweep, AddingADay) {
    Sweep({"adding a day",
           {{"NIMB.CFG", kLocation}, {kMonth, kTwoDays}},
           kJanuary + "Aa \r" + kReadings + "n\r\x1b",
           false,
           {{kMonth, {kTwoDays + EncodeDay(Day(3, 70))}}}});
}

TEST(FaultSweep, ReplacingADay) {
    Sweep({"replacing a day",
           {{"NIMB.CFG", kLocation}, {kMonth, kTwoDays}},
           kJanuary + "Ra 2\r" + kReadings + "\x1b",
           false,
           {{kMonth, {EncodeDay(Day(1, 71)) + EncodeDay(Day(2, 70))}}}});
}

TEST(FaultSweep, AddingTheFirstDayOfANewMonth) {
    Sweep({"a new month",
           {{"NIMB.CFG", kLocation}},
           kJanuary + "Aa \r" + kReadings + "n\r\x1b",
           false,
           {{kMonth, {EncodeDay(Day(1, 70)), ""}}}});  // selecting the month makes its file
}

TEST(FaultSweep, AppendingTheSetupRecord) {
    const std::string unfinished = kLocation + "\"\",\"\",\"\",\"\"\r\n";
    Sweep({"the setup append",
           {{"NIMB.CFG", unfinished}},
           "Springfield\rOH\rn\r",
           true,
           {{"NIMB.CFG", {unfinished + "\"Springfield\",\"OH\",\"n\",\"1\"\r\n"}}}});
}

TEST(FaultSweep, ShowingAndPrintingTheMonthReport) {
    Sweep({"the month report", {{"NIMB.CFG", kLocation}, {kMonth, kTwoDays}}, kJanuary + "Dy  \x1b", false, {}});
}

TEST(FaultSweep, ListingTheStoredMonths) {
    Sweep({"the listing",
           {{"NIMB.CFG", kLocation}, {kMonth, kTwoDays}, {"NIM-1991.DEC", kTwoDays}},
           kJanuary + "F \x1b",
           false,
           {}});
}

// nimbrel-data's writes.

// Two folders of a path (the log's, and a second: the backup's destination or source, the settings, the charts),
// on a file system in memory where there is one, so that the many syncs cost little.
class SweptFolders {
public:
    SweptFolders() : log_(Make()), other_(Make()) {}
    ~SweptFolders() {
        std::error_code ignored;
        std::filesystem::remove_all(log_, ignored);
        std::filesystem::remove_all(other_, ignored);
    }
    SweptFolders(const SweptFolders&) = delete;
    SweptFolders& operator=(const SweptFolders&) = delete;

    std::string Log(const std::string& name = {}) const { return name.empty() ? log_ : log_ + "/" + name; }
    std::string Other(const std::string& name = {}) const { return name.empty() ? other_ : other_ + "/" + name; }
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Every entry of both folders, hidden ones and those in folders too, with the plain files' bytes (a tar
    // archive's as the names and bytes of its entries, which do not depend on the time they were written).
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> entries;
        for (const auto& [root, tag] : {std::pair{log_, "log/"}, std::pair{other_, "other/"}})
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
                std::ostringstream bytes;
                if (entry.is_regular_file()) bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
                const std::string extension = entry.path().extension().string();
                entries[tag + std::filesystem::relative(entry.path(), root).string()] =
                    !entry.is_regular_file() ? "(folder)"
                    : extension == ".tar"    ? TarEntries(bytes.str())
                                             : bytes.str();
            }
        return entries;
    }
    // Each folder of both that holds a change left unfinished.
    std::vector<std::string> Unsettled() const {
        std::vector<std::string> folders;
        for (const std::string& root : {log_, other_}) {
            if (std::filesystem::exists(root + "/" + std::string(posix::kStagingName))) folders.push_back(root);
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
                if (entry.is_directory() && std::filesystem::exists(entry.path() / posix::kStagingName))
                    folders.push_back(entry.path().string());
        }
        return folders;
    }

private:
    static std::string TarEntries(const std::string& bytes) {
        std::string entries;
        archive* tar = archive_read_new();
        archive_read_support_format_tar(tar);
        archive_entry* entry = nullptr;
        if (archive_read_open_memory(tar, bytes.data(), bytes.size()) == ARCHIVE_OK) {
            while (archive_read_next_header(tar, &entry) == ARCHIVE_OK) {
                std::string data(static_cast<size_t>(archive_entry_size(entry)), '\0');
                archive_read_data(tar, data.data(), data.size());
                entries += std::string(archive_entry_pathname(entry)) + ": " + data + "\n";
            }
        }
        const bool whole = archive_read_next_header(tar, &entry) == ARCHIVE_EOF;
        archive_read_free(tar);
        return whole ? entries : "(a damaged archive)";
    }
    static std::string Make() {
        const std::string base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
        std::string pattern = base + "/nimbrel-sweep-XXXXXX";
        return ::mkdtemp(pattern.data());
    }
    std::string log_, other_;
};

// One write of nimbrel-data: its folders as they are before it, and the run.
struct CompanionPath {
    const char* name;
    std::function<void(const SweptFolders&)> layDown;
    std::function<companion::testing::CommandRun(const SweptFolders&)> run;
    // The run writes its files each whole in place of its own (the site), not as one change: each entry must be
    // as it was or as the run without a failure left it, some old and some new.
    bool fileByFile = false;
};

companion::testing::CommandRun RunArmed(const CompanionPath& path, const SweptFolders& folders, uint64_t n, int err,
                                        uint64_t* calls = nullptr) {
    Armed armed(n, err);
    companion::testing::CommandRun run = path.run(folders);
    if (calls) *calls = posix::SystemCallsMade();
    return run;
}

// Runs `path` once without a failure, then once for every call it made and every error; prints its row of the
// sweep's table.
void SweepCompanion(const CompanionPath& path) {
    std::map<std::string, std::string> before, after;
    uint64_t calls = 0;
    {
        SweptFolders folders;
        path.layDown(folders);
        before = folders.Snapshot();
        const companion::testing::CommandRun clean = RunArmed(path, folders, 0, 0, &calls);
        ASSERT_EQ(clean.status, 0) << path.name << ": " << clean.err;
        after = folders.Snapshot();
        ASSERT_NE(before, after) << path.name << ": the path changes nothing";
    }
    std::set<uint64_t> harmless;
    for (uint64_t n = 1; n <= calls; ++n) {
        for (int err : {ENOSPC, EIO, EROFS}) {
            const std::string where =
                std::string(path.name) + ", call " + std::to_string(n) + " failing with " + std::strerror(err);
            SweptFolders folders;
            path.layDown(folders);
            const companion::testing::CommandRun run = RunArmed(path, folders, n, err);
            // The next run in each folder settles a change that was left unfinished.
            for (const std::string& folder : folders.Unsettled()) {
                const posix::Settling settled = posix::FinishInterruptedChange(folder);
                EXPECT_TRUE(settled.status.Ok()) << where << ": " << settled.status.Message();
            }
            const auto now = folders.Snapshot();
            if (run.status == 0 && !run.err.empty()) {
                // It went on without what it could not read, and said so (a chart's title without the city): the
                // files it wrote are whole, and nothing else is left.
                auto names = [](const std::map<std::string, std::string>& entries) {
                    std::set<std::string> all;
                    for (const auto& [name, bytes] : entries) all.insert(name);
                    return all;
                };
                EXPECT_EQ(names(now), names(after)) << where << ": " << run.err;
                continue;
            }
            if (path.fileByFile) {
                for (const auto& [name, bytes] : now) {
                    const auto old = before.find(name), made = after.find(name);
                    EXPECT_TRUE((old != before.end() && old->second == bytes) ||
                                (made != after.end() && made->second == bytes))
                        << where << ": " << name << " is neither as it was nor as the run makes it";
                }
            } else {
                EXPECT_TRUE(now == before || now == after) << where << ": neither wholly as before nor wholly changed";
            }
            if (run.status == 0) {
                EXPECT_EQ(now, after) << where << ": succeeded without its change";
                harmless.insert(n);
            } else {
                EXPECT_EQ(run.status, 1) << where;
                EXPECT_EQ(run.err.rfind("nimbrel-data: ", 0), 0u) << where << ": " << run.err;
            }
        }
    }
    std::string list;
    for (uint64_t n : harmless) list += " " + std::to_string(n);
    std::printf("[ sweep    ] nimbrel-data %s: %llu calls, each failed with 3 errors; without effect:%s\n", path.name,
                static_cast<unsigned long long>(calls), list.empty() ? " none" : list.c_str());
}

using companion::testing::RunCommand;

// A small log: a location and two months.
void LayDownLog(const std::string& folder, const std::string& january) {
    SweptFolders::Write(folder + "/NIMB.CFG", kLocation);
    SweptFolders::Write(folder + "/NIM-1992.JAN", january);
    SweptFolders::Write(folder + "/NIM-1991.DEC", kTwoDays);
}

// Every entry under `root`, by its path from there: a file's bytes, "(folder)" for a folder.
std::map<std::string, std::string> FilesUnder(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        std::ostringstream bytes;
        if (entry.is_regular_file()) bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        files[std::filesystem::relative(entry.path(), root).string()] =
            entry.is_regular_file() ? bytes.str() : "(folder)";
    }
    return files;
}

// Lays down what FilesUnder found, under `root` (its folders first, as the map is sorted).
void LayDownFiles(const std::string& root, const std::map<std::string, std::string>& files) {
    for (const auto& [name, bytes] : files) {
        if (bytes == "(folder)") std::filesystem::create_directory(root + "/" + name);
        else SweptFolders::Write(root + "/" + name, bytes);
    }
}

// A backup of the small log in the second folder, the same bytes for every run (made once, by a backup), and the log
// changed since.
void LayDownBackupAndChangedLog(const SweptFolders& folders, bool tar) {
    static std::map<bool, std::map<std::string, std::string>> made;
    if (!made.count(tar)) {
        SweptFolders first;
        LayDownLog(first.Log(), kTwoDays);
        std::vector<std::string> args{first.Other(), "--folder", first.Log()};
        if (tar) args.push_back("--tar");
        EXPECT_EQ(RunCommand(companion::AddBackupCommand, "backup", args).status, 0);
        made[tar] = FilesUnder(first.Other());
    }
    LayDownFiles(folders.Other(), made[tar]);
    LayDownLog(folders.Log(), EncodeDay(Day(1, 99)));
    SweptFolders::Write(folders.Log("NIMB.CFG"), "\"Salem\",\"OR\",\"n\",\"1\"\r\n");
}

std::string MadeBackup(const SweptFolders& folders) {
    for (const auto& entry : std::filesystem::directory_iterator(folders.Other()))
        if (entry.path().filename().string().rfind("nimbrel-", 0) == 0) return entry.path().string();
    return {};
}

TEST(CompanionFaultSweep, Restore) {
    for (bool tar : {false, true})
        SweepCompanion({tar ? "restore of a tar archive" : "restore of a folder",
                        [tar](const SweptFolders& f) { LayDownBackupAndChangedLog(f, tar); },
                        [](const SweptFolders& f) {
                            return RunCommand(companion::AddRestoreCommand, "restore",
                                              {MadeBackup(f), "--force", "--folder", f.Log()});
                        }});
}

TEST(CompanionFaultSweep, Backup) {
    for (bool tar : {false, true})
        SweepCompanion({tar ? "backup as a tar archive" : "backup as a folder",
                        [](const SweptFolders& f) { LayDownLog(f.Log(), kTwoDays); },
                        [tar](const SweptFolders& f) {
                            std::vector<std::string> args{f.Other("backups"), "--folder", f.Log()};
                            if (tar) args.push_back("--tar");
                            return RunCommand(companion::AddBackupCommand, "backup", args);
                        }});
}

TEST(CompanionFaultSweep, SettlingAnInterruptedRestore) {
    SweepCompanion({"settling an interrupted restore",
                    [](const SweptFolders& f) {
                        LayDownLog(f.Log(), kTwoDays);
                        std::filesystem::create_directory(f.Log(".nimbrel-change"));
                        SweptFolders::Write(f.Log(".nimbrel-change/0"), EncodeDay(Day(1, 99)));
                        SweptFolders::Write(f.Log(".nimbrel-change/1"), kLocation + kLocation);
                        SweptFolders::Write(f.Log(".nimbrel-change/record"),
                                            "nimbrel folder change\nwhat restore\nput 0\tNIM-1992.JAN\n"
                                            "put 1\tNIMB.CFG\nend\n");
                    },
                    [](const SweptFolders& f) {
                        return RunCommand(companion::AddCheckCommand, "check", {"--folder", f.Log()});
                    }});
}

TEST(CompanionFaultSweep, TheJournalSwitch) {
    SweepCompanion({"journal off", [](const SweptFolders& f) { SweptFolders::Write(f.Log("NIMBFCST.LOG"), "{}\n"); },
                    [](const SweptFolders& f) {
                        return RunCommand(companion::AddJournalCommand, "journal", {"off", "--folder", f.Log()});
                    }});
    SweepCompanion({"journal on", [](const SweptFolders&) {},
                    [](const SweptFolders& f) {
                        return RunCommand(companion::AddJournalCommand, "journal", {"on", "--folder", f.Log()});
                    }});
}

TEST(CompanionFaultSweep, ThePlaceFile) {
    SweepCompanion({"the place file",
                    [](const SweptFolders& f) {
                        std::filesystem::create_directory(f.Other("nimbrel"));
                        SweptFolders::Write(f.Other("nimbrel/place"), "latitude = 1\nlongitude = 2\n");
                    },
                    [](const SweptFolders& f) {
                        ::setenv("XDG_CONFIG_HOME", f.Other().c_str(), 1);
                        auto run = RunCommand(
                            companion::AddSunCommand, "sun",
                            {"--lat", "52.52", "--lon", "13.405", "--tz", "UTC", "--save", "--date", "2026-06-01"});
                        ::unsetenv("XDG_CONFIG_HOME");
                        return run;
                    }});
}

TEST(CompanionFaultSweep, ChartFiles) {
    for (const char* format : {"--svg", "--png"})
        SweepCompanion({format[2] == 's' ? "chart --svg" : "chart --png",
                        [format](const SweptFolders& f) {
                            LayDownLog(f.Log(), kTwoDays);
                            SweptFolders::Write(f.Other(std::string("chart.") + (format + 2)), "an older chart");
                        },
                        [format](const SweptFolders& f) {
                            return RunCommand(
                                companion::AddChartCommand, "chart",
                                {f.Log("NIM-1992.JAN"), format, f.Other(std::string("chart.") + (format + 2))});
                        }});
}

// A CSV file of days for January 1992, as export writes it.
std::string CsvDays(int first, int last) {
    std::string csv =
        "date,file,day,unit,high,low,barometer,dry_bulb,wet_bulb,precipitation,snow,cloud_cover,"
        "reserved1,reserved2,reserved3\r\n";
    for (int day = first; day <= last; ++day)
        csv += "1992-01-0" + std::to_string(day) + ",NIM-1992.JAN," + std::to_string(day) +
               ",american,70,50,30.12,60,55,0,N,10,0,0,0\r\n";
    return csv;
}

// Imports of one month and of several: with many months (more files than are synced one by one), the months are
// staged on several threads, each call of which fails in turn too.
TEST(CompanionFaultSweep, Import) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        int first, last;
        int newMonths;  // months after January 1992, without a file, whose first two days the file holds too
    };
    const Case cases[] = {
        {"import of a new month", {}, 1, 3, 0},
        {"import --append", {"--append"}, 3, 5, 0},
        {"import --replace", {"--replace"}, 1, 4, 0},
        {"import --append of two months, one new", {"--append"}, 3, 5, 1},
        {"import of many months, staged on several threads",
         {},
         1,
         3,
         static_cast<int>(posix::kMostSyncedOneByOne) + 2},
    };
    const char* const names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (const Case& c : cases)
        SweepCompanion({c.name,
                        [&](const SweptFolders& f) {
                            if (!c.options.empty()) SweptFolders::Write(f.Log("NIM-1992.JAN"), kTwoDays);
                            std::string csv = CsvDays(c.first, c.last);
                            for (int m = 1; m <= c.newMonths; ++m) {
                                const int year = 1992 + m / 12, month = m % 12 + 1;
                                const std::string date =
                                    std::to_string(year) + (month < 10 ? "-0" : "-") + std::to_string(month);
                                for (const char* day : {"1", "2"})
                                    csv += date + "-0" + day + ",NIM-" + std::to_string(year) + "." + names[month - 1] +
                                           "," + day + ",american,70,50,30.12,60,55,0,N,10,0,0,0\r\n";
                            }
                            SweptFolders::Write(f.Other("days.csv"), csv);
                        },
                        [&c](const SweptFolders& f) {
                            std::vector<std::string> args{f.Other("days.csv"), "--folder", f.Log()};
                            if (c.newMonths == 0) args.insert(args.end(), {"--month", "1", "--year", "1992"});
                            args.insert(args.end(), c.options.begin(), c.options.end());
                            return RunCommand(companion::AddImportCommand, "import", args);
                        }});
}

// The site in the second folder, made from the log with `months` (besides January 1992) of two days each, the same
// bytes for every run (made once, by a run of site); then January 1992 has a third day.
void LayDownSiteAndChangedLog(const SweptFolders& folders, const std::vector<std::string>& months) {
    static std::map<std::vector<std::string>, std::map<std::string, std::string>> made;
    auto layDownLog = [&months](const std::string& folder, const std::string& january) {
        LayDownLog(folder, january);
        for (const std::string& month : months) SweptFolders::Write(folder + "/" + month, kTwoDays);
    };
    if (!made.count(months)) {
        SweptFolders first;
        layDownLog(first.Log(), kTwoDays);
        EXPECT_EQ(RunCommand(companion::AddSiteCommand, "site", {first.Other(), "--folder", first.Log()}).status, 0);
        made[months] = FilesUnder(first.Other());
    }
    LayDownFiles(folders.Other(), made[months]);
    layDownLog(folders.Log(), kTwoDays + EncodeDay(Day(3, 70)));
}

// The site written again where a day changed it (a few files, synced one by one), and written again whole (more
// files than are synced one by one, written on several threads): whatever call fails, every page and chart is
// whole, the previous site's or the new, and no temporary file is left.
TEST(CompanionFaultSweep, Site) {
    struct Case {
        const char* name;
        std::vector<std::string> months;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"site after a day was added", {}, {}},
        {"site --force, many files",
         {"NIM-1991.JUL", "NIM-1991.AUG", "NIM-1991.SEP", "NIM-1991.OCT", "NIM-1991.NOV"},
         {"--force"}},
    };
    for (const Case& c : cases)
        SweepCompanion({c.name, [&c](const SweptFolders& f) { LayDownSiteAndChangedLog(f, c.months); },
                        [&c](const SweptFolders& f) {
                            std::vector<std::string> args{f.Other(), "--folder", f.Log()};
                            args.insert(args.end(), c.options.begin(), c.options.end());
                            return RunCommand(companion::AddSiteCommand, "site", args);
                        },
                        true});
}

}  // namespace
}  // namespace nimbrel
