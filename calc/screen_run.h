#pragma once
// Test helpers: a calculator screen run in the in-memory console, and a failure sink that only records.
#include <gtest/gtest.h>

#include <optional>
#include <source_location>
#include <string>
#include <vector>

#include "calc/calculators.h"
#include "shell/routines.h"
#include "shell/testing/test_console.h"
#include "shell/title_box.h"

namespace nimbrel::calc::testing {

using shell::testing::TestConsole;
using Calculator = shell::MenuEntry (*)(shell::Console&);

// Draws the TitleBox and clears the WorkArea, as the program has done before the main menu starts a calculator,
// types `keys` and runs `screen`. Returns where the screen wants the main menu, or nothing when the keys ran out
// while it waited.
template <typename... Keys>
std::optional<shell::MenuEntry> RunScreen(TestConsole& t, Calculator screen, const Keys&... keys) {
    shell::DrawTitleBox(t.con.screen);
    shell::ClearWorkArea(t.con.screen);
    t.Keys(keys...);
    try {
        return screen(t.con);
    } catch (const shell::testing::KeysExhausted&) {
        return std::nullopt;
    }
}

// Types `keys` into `screen` and expects the overflow error screen (code 6, no explanation, the prompt on row 15);
// Enter there leaves the screen for the day entry.
inline void ExpectOverflowScreen(Calculator screen, const std::string& keys) {
    TestConsole t;
    RunScreen(t, screen, keys);
    EXPECT_EQ(t.Row(2), "  ********  ERROR # 6   ********");
    EXPECT_EQ(t.Row(15), "Press any key to resume with program.");

    TestConsole resumed;
    try {
        RunScreen(resumed, screen, keys, "\r");
        ADD_FAILURE() << "the screen went on after the overflow";
    } catch (const shell::Unwind& unwind) {
        EXPECT_EQ(unwind.to, &shell::testing::kOverflowResumes);
    }
}

// Collects failure codes and the location numbers of their places; the failed step is then abandoned and the
// computation goes on.
struct RecordingSink : shell::FailureSink {
    std::vector<shell::FailureCode> codes;
    std::vector<int> locations;
    void Raise(shell::FailureCode code, std::source_location where) override {
        codes.push_back(code);
        locations.push_back(shell::LocationNumber(where));
    }
};

}  // namespace nimbrel::calc::testing
