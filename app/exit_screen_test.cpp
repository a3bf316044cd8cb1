// Tests of the exit screen.
#include "app/exit_screen.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "kit/routines.h"
#include "kit/testing/test_console.h"
#include "kit/title_box.h"

namespace nimbrel::app {
namespace {

using kit::testing::TestConsole;

// A time of day whose seed makes the exit screen choose saying `n`.
double SecondsChoosing(int n) {
    for (double seconds = 0; seconds < 86400; seconds += 1) {
        console::Random random;
        random.Seed(seconds);
        if (SayingNumber(random.Next()) == n) return seconds;
    }
    ADD_FAILURE() << "no second of the day chooses saying " << n;
    return 0;
}

// The rows of the saying shown from row 11 on, up to the first empty row.
std::vector<std::string> SayingRows(const TestConsole& t) {
    std::vector<std::string> rows;
    for (int row = 11; row <= 24 && !t.Row(row).empty(); ++row) rows.push_back(t.Row(row));
    return rows;
}

TEST(ExitScreen, ThanksMakerBlockAndHeadingInTheirColours) {
    TestConsole t;
    kit::DrawTitleBox(t.con.screen);
    ExitScreen(t.con);
    EXPECT_EQ(t.Row(1), "");
    EXPECT_EQ(t.Row(2), " Thank you for using Nimbrel!");
    EXPECT_EQ(t.Row(3), "");
    EXPECT_EQ(t.Row(4), "");
    for (int row = 5; row <= 7; ++row) {
        EXPECT_EQ(t.Row(row).find_first_not_of(' '), 1u) << row;
        EXPECT_EQ(t.At(row, 2).Fg(), console::Colour::Cyan) << row;
    }
    // Both telephone numbers begin in column 52, after labels from columns 43 and 45.
    EXPECT_NE(t.At(6, 43).ch, ' ');
    EXPECT_EQ(t.At(6, 42).ch, ' ');
    EXPECT_NE(t.At(7, 45).ch, ' ');
    EXPECT_EQ(t.At(7, 44).ch, ' ');
    EXPECT_EQ(t.Row(6).substr(51, 5), "(555)");
    EXPECT_EQ(t.Row(7).substr(51, 5), "(555)");
    EXPECT_EQ(t.Row(8), "");
    EXPECT_EQ(t.Row(9), "  And remember these (sometimes) wise words...");
    EXPECT_EQ(t.At(9, 3).Fg(), console::Colour::Green);
    EXPECT_EQ(t.Row(10), "");
    EXPECT_EQ(t.At(11, 3).Fg(), console::Colour::Yellow);
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) ASSERT_EQ(t.At(row, col).Bg(), console::Colour::Black) << row << "," << col;
    }
    EXPECT_EQ(t.con.screen.Border(), console::Colour::Black);
    // Left for what the system writes next: light grey on black.
    EXPECT_EQ(t.con.screen.Fg(), console::Colour::LightGrey);
    EXPECT_EQ(t.con.screen.Bg(), console::Colour::Black);
}

TEST(ExitScreen, FirstAndLastSayingsFromRow11) {
    struct Case {
        int n;
        size_t lines;
        const char* word;  // on the first line
    };
    // The first is the ten-line quotation on rows 11 to 20, its attribution line first; the last is the compost pile.
    for (const Case& c : {Case{1, 10, "1953"}, Case{35, 2, "compost"}}) {
        TestConsole t;
        t.clock.seconds = SecondsChoosing(c.n);
        ExitScreen(t.con);
        std::vector<std::string> rows = SayingRows(t);
        ASSERT_EQ(rows.size(), c.lines) << c.n;
        EXPECT_NE(rows[0].find(c.word), std::string::npos) << rows[0];
        EXPECT_EQ(t.At(10 + static_cast<int>(c.lines), 3).Fg(), console::Colour::Yellow) << c.n;
        EXPECT_EQ(t.con.screen.Row(), 11 + static_cast<int>(c.lines)) << c.n;
    }
}

TEST(ExitScreen, SayingNumberSplitsTheUnitIntervalEvenly) {
    struct Case {
        double r;
        int n;
    };
    const Case cases[] = {
        {0.0, 1}, {1.0 / 35 - 1e-9, 1}, {1.0 / 35 + 1e-9, 2}, {0.5, 18}, {34.0 / 35 + 1e-9, 35}, {0.9999999999, 35},
    };
    for (const Case& c : cases) EXPECT_EQ(SayingNumber(c.r), c.n) << c.r;
}

TEST(ExitScreen, OverManyTimesOfDayEverySayingComesUpAboutEquallyOften) {
    TestConsole t;
    std::map<std::string, int> shown;  // by first row
    constexpr int kRuns = 35 * 200;
    for (int run = 0; run < kRuns; ++run) {
        t.clock.seconds = run * 86400.0 / kRuns + 0.25;
        ExitScreen(t.con);
        std::vector<std::string> rows = SayingRows(t);
        ASSERT_FALSE(rows.empty()) << t.clock.seconds;
        for (const std::string& row : rows) {
            // Every line starts with two blanks; a line too long for its row would wrap and break this.
            ASSERT_EQ(row.substr(0, 2), "  ") << row;
            ASSERT_NE(row[2], ' ') << row;
        }
        ++shown[rows[0]];
    }
    EXPECT_EQ(shown.size(), static_cast<size_t>(kSayingCount));
    for (const auto& [first, count] : shown) {
        EXPECT_GT(count, 120) << first;
        EXPECT_LT(count, 280) << first;
    }
}

TEST(ExitScreen, SameTimeOfDayChoosesTheSameSaying) {
    TestConsole t;
    t.clock.seconds = 45296.5;
    ExitScreen(t.con);
    std::string first = t.Row(11);
    t.clock.seconds = 100.0;
    ExitScreen(t.con);
    t.clock.seconds = 45296.5;
    ExitScreen(t.con);
    EXPECT_EQ(t.Row(11), first);
}

}  // namespace
}  // namespace nimbrel::app
