// The fault sweep: the files stay real, and the system calls of the Files layer fail one at a time, the n-th with
// ENOSPC, EIO or EROFS, for every n that a path makes when nothing fails. Each run must end in the failure handling
// (the trap in force gets the code of that error) or, where the failed call decided nothing, exactly as the run
// without a failure ends; and every file must be wholly as it was or wholly as the path makes it: no record partly
// written, no earlier day or record touched, nothing else created.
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
    Armed(uint64_t n, int err) { console::FailSystemCall(n, err); }
    ~Armed() { console::FailSystemCall(0, 0); }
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
        out.calls = console::SystemCallsMade();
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

}  // namespace
}  // namespace nimbrel
