#pragma once
// Test helpers: a calculator screen run in the in-memory console.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calc/calculators.h"
#include "kit/routines.h"
#include "kit/testing/test_console.h"
#include "kit/title_box.h"

namespace nimbrel::calc::testing {

using console::testing::RecordingSink;
using kit::testing::TestConsole;
using Calculator = kit::MenuEntry (*)(console::Console&);

// Draws the TitleBox and clears the WorkArea, as the program has done before the main menu starts a calculator,
// types `keys` and runs `screen`. Returns where the screen wants the main menu, or nothing when the keys ran out
// while it waited.
template <typename... Keys>
std::optional<kit::MenuEntry> RunScreen(TestConsole& t, Calculator screen, const Keys&... keys) {
    kit::DrawTitleBox(t.con.screen);
    kit::ClearWorkArea(t.con.screen);
    t.Keys(keys...);
    return console::testing::RunUntilKeysRunOut([&] { return screen(t.con); });
}

// Types `keys` into `screen` and expects the overflow error screen (code 6, no explanation, the prompt on row 15);
// Enter there leaves the screen for the day entry.
inline void ExpectOverflowScreen(Calculator screen, const std::string& keys) {
    TestConsole t;
    try {
        RunScreen(t, screen, keys, "\r");
        ADD_FAILURE() << "the screen went on after the overflow";
    } catch (const kit::Unwind& unwind) {
        EXPECT_EQ(unwind.to, &kit::testing::kOverflowResumes);
    }
    const console::Screen* error = t.AtWaitShowing("ERROR #");
    ASSERT_TRUE(error);
    EXPECT_EQ(console::testing::TrimmedRow(*error, 2), "  ********  ERROR # 6   ********");
    EXPECT_EQ(console::testing::TrimmedRow(*error, 15), "Press any key to resume with program.");
}

}  // namespace nimbrel::calc::testing
