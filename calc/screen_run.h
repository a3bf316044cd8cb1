#pragma once
// Test helpers: a calculator screen run in the in-memory console.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calc/calculators.h"
#include "shell/routines.h"
#include "shell/testing/test_console.h"
#include "shell/title_box.h"

namespace nimbrel::calc::testing {

using shell::testing::RecordingSink;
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
    return shell::testing::RunUntilKeysRunOut([&] { return screen(t.con); });
}

// Types `keys` into `screen` and expects the overflow error screen (code 6, no explanation, the prompt on row 15);
// Enter there leaves the screen for the day entry.
inline void ExpectOverflowScreen(Calculator screen, const std::string& keys) {
    TestConsole t;
    try {
        RunScreen(t, screen, keys, "\r");
        ADD_FAILURE() << "the screen went on after the overflow";
    } catch (const shell::Unwind& unwind) {
        EXPECT_EQ(unwind.to, &shell::testing::kOverflowResumes);
    }
    const shell::Screen* error = t.AtWaitShowing("ERROR #");
    ASSERT_TRUE(error);
    EXPECT_EQ(shell::testing::TrimmedRow(*error, 2), "  ********  ERROR # 6   ********");
    EXPECT_EQ(shell::testing::TrimmedRow(*error, 15), "Press any key to resume with program.");
}

}  // namespace nimbrel::calc::testing
