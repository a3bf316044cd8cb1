#pragma once
// The in-memory console for tests: scripted keys, captured printer lines, a fixed clock, a fresh temporary working
// directory and installed folder that are removed afterwards, and a sink in force that records every failure.
//
//   InMemoryConsole t;
//   t.Keys("70\r60\r", kUpKey, "x");   // texts are typed one key a character; kUpKey, Key::Scan(59) are one key
//   EXPECT_FALSE(RunUntilKeysRunOut([&] { RunSomething(t.con); }));
//   EXPECT_EQ(t.Row(10), "...");              // row text without trailing blanks
//   EXPECT_TRUE(t.AtWaitShowing("Redo from start"));   // an earlier screen the run waited on
//
// A wait for a key when the script has run out throws KeysExhausted, so a test ends where its keys end; a pause
// with no key waiting returns at once and is recorded in pauses. The screen as it stood at each wait is kept, so
// that one run can check the several screens it went through.
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "console/console.h"
#include "console/testing/temp_dir.h"

namespace nimbrel::console::testing {

// Runs `body` in a forked child, where resource limits and rights given up stay behind; returns the child's exit
// status (-1 when it did not exit normally; 2 when `body` threw).
int InChild(const std::function<int()>& body);

// Cursor and function keys.
inline constexpr Key kUpKey = Key::Scan(72);
inline constexpr Key kF1Key = Key::Scan(59);

// Keys typed at a pace: each `apart` after the key before it. A plain text in Keys() is typed kTyping a key; a
// paste, read from the terminal in one go, is Typed{text, 0ms}.
inline constexpr std::chrono::milliseconds kTyping{200};
struct Typed {
    std::string text;
    std::chrono::milliseconds apart;
};

// A scripted key and how long after the key before it arrives.
struct ScriptedKey {
    ScriptedKey(Key typed, std::chrono::milliseconds after = kTyping) : key(std::move(typed)), apart(after) {}
    Key key;
    std::chrono::milliseconds apart;
};

struct KeysExhausted : std::runtime_error {
    KeysExhausted() : std::runtime_error("the test's scripted keys ran out") {}
};

// Runs `run` until it returns or the scripted keys run out while it waits: its result then, or nothing (for a
// `run` that returns nothing: whether it returned).
template <typename Run>
auto RunUntilKeysRunOut(Run&& run) {
    using Result = decltype(run());
    if constexpr (std::is_void_v<Result>) {
        try {
            run();
            return true;
        } catch (const KeysExhausted&) {
            return false;
        }
    } else {
        try {
            return std::optional<Result>(run());
        } catch (const KeysExhausted&) {
            return std::optional<Result>();
        }
    }
}

// Text on a screen: row `row` (CP437 bytes) with its trailing blanks dropped; the first row that reads `text` so;
// whether any row holds `text`.
std::string TrimmedRow(const Screen& screen, int row);
std::optional<int> FindRow(const Screen& screen, std::string_view text);
bool Holds(const Screen& screen, std::string_view text);

class ScriptedKeys : public KeySource {
public:
    std::optional<Key> NextKey(const Screen& screen, std::optional<std::chrono::milliseconds> timeout) override;
    // Records the screen shown without a wait, then calls onShow with it.
    void Show(const Screen& screen) override;
    // On the script's own clock, which each key moves on by its `apart`.
    Arrival LastArrival() const override { return Arrival{} + arrived_; }
    std::deque<ScriptedKey> keys;
    std::vector<int> pausesMs;  // each wait with a timeout that found no key
    bool stopAtPause = false;   // a pause that finds no key throws KeysExhausted (to look at the screen then)
    int emptyPolls = 0;
    std::vector<Screen> shown;  // every screen shown without a wait, in order
    std::function<void(const Screen&)> onShow;
    bool keepWaits = false;     // keep the screen of each wait (a key wait or a pause) in `waits`
    std::vector<Screen> waits;  // each screen waited on, once however many keys it took

private:
    std::chrono::milliseconds arrived_{0};
};

// Captures printed jobs, each with its title. Jobs can be made to fail at their start, at a line or at their end.
// A call made while the last screen shown (shownBy->shown) differs from the model (screen) is counted in `unshown`:
// the terminal would show an older frame while the spooler takes its time. InMemoryConsole connects the two.
class CapturedPrinter : public PrinterBackend {
public:
    FailureCode StartJob(std::string_view title) override;
    FailureCode PrintLine(std::string_view line) override;
    FailureCode EndJob() override;

    std::vector<std::string> lines;              // every line printed, in order
    std::vector<std::vector<std::string>> jobs;  // the lines of every job started
    std::vector<std::string> titles;             // the title of every job started
    bool jobOpen = false;

    // Makes jobs fail with `code`: at their start (atLine 0), at their line atLine (1 the first), or at their end
    // (kAtEnd); the next `count` jobs, or every job from now on when count < 0.
    static constexpr int kAtEnd = -1;
    void FailJobs(FailureCode code, int atLine = 0, int count = -1) {
        failCode = code;
        failAt = atLine;
        failCount = count;
    }
    FailureCode failCode = FailureCode::None;
    int failAt = 0;
    int failCount = 0;
    int failures = 0;  // failures reported

    const ScriptedKeys* shownBy = nullptr;
    const Screen* screen = nullptr;
    int unshown = 0;

private:
    FailureCode Failing(int step);  // the failure of this step of the job, if it is to fail here
    void CheckShown();
    int linesInJob_ = 0;
};

class FixedClock : public Clock {
public:
    Date Today() override { return today; }
    double SecondsSinceMidnight() override { return seconds; }
    Date today{12, 22, 2026};
    double seconds = 43200.0;
};

// Records every failure with the location number of its place, a printout's failures apart; the failed step is then
// abandoned and the caller goes on.
struct RecordingSink : FailureSink {
    void Raise(FailureCode code, std::source_location where) override {
        codes.push_back(code);
        locations.push_back(LocationNumber(where));
    }
    void RaisePrinterFailure(FailureCode code, std::source_location) override { printouts.push_back(code); }
    std::vector<FailureCode> codes;
    std::vector<int> locations;
    std::vector<FailureCode> printouts;  // the failures of print jobs
};

class InMemoryConsole {
public:
    InMemoryConsole();
    InMemoryConsole(const InMemoryConsole&) = delete;
    InMemoryConsole& operator=(const InMemoryConsole&) = delete;

    // Queues keys: a text is typed one character a key; a Key is that key; Typed sets the pace.
    template <typename... Parts>
    void Keys(const Parts&... parts) {
        (AddKeys(parts), ...);
    }
    void AddKeys(std::string_view typed);
    void AddKeys(Key key);
    void AddKeys(const Typed& typed);

    // Row text (CP437 bytes) with trailing blanks dropped; the first row that reads `text` so; whether any row holds
    // `text`.
    std::string Row(int row) const { return TrimmedRow(con.screen, row); }
    std::optional<int> RowOf(std::string_view text) const { return FindRow(con.screen, text); }
    bool Shows(std::string_view text) const { return Holds(con.screen, text); }
    // The first screen waited on that holds `text`, if any.
    const Screen* AtWaitShowing(std::string_view text) const;
    // The whole row, 80 characters.
    std::string FullRow(int row) const { return con.screen.RowText(row); }
    const Cell& At(int row, int col) const { return con.screen.CellAt(row, col); }
    // Writes a file into the working directory.
    void WriteFile(const std::string& name, std::string_view bytes) const;
    std::string ReadFile(const std::string& name) const;
    std::filesystem::path PathOf(const std::string& name) const { return dir.Path() / name; }

    TempDir dir;
    TempDir installed;  // the folder of the files installed with the program, empty unless a test writes there
    ScriptedKeys keys;
    CapturedPrinter printer;
    FixedClock clock;
    Console con;
    RecordingSink failures;  // in force unless a test puts another sink in force

private:
    SinkInForce recording_{con, failures};
};

}  // namespace nimbrel::console::testing
