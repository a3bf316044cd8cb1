// Tests of the equipment pages, the documentation pages and the start-up information page.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "kit/testing/test_console.h"
#include "kit/title_box.h"
#include "reference/reference.h"

namespace nimbrel::reference {
namespace {

using console::Colour;

using kit::testing::TestConsole;

// A count of 0 gives an empty string, so a test that answers no prompts scripts no keys. A
// negative count would turn into a huge size_t.
std::string Repeat(int count, char c) { return std::string(static_cast<size_t>(count), c); }

// Shows the pages on a screen cleared as the main menu leaves it before E or D (light grey, black in force),
// answering `prompts` prompts: true when the pages returned, false when they stopped at the next prompt.
bool ShowPages(TestConsole& t, void (*show)(console::Console&), int prompts) {
    t.con.screen.Color(Colour::Black, Colour::LightGrey, Colour::DarkGrey);
    t.con.screen.Clear();
    t.Keys(Repeat(prompts, 'x'));
    return console::testing::RunUntilKeysRunOut([&] { show(t.con); });
}

// ---- Start-up information page ----

struct StartupFixture : ::testing::Test {
    StartupFixture() { kit::DrawTitleBox(t.con.screen); }
    TestConsole t;
};

TEST_F(StartupFixture, ParagraphsOnRows8To13And15To20ThenThePauseAndThePrompt) {
    EXPECT_FALSE(console::testing::RunUntilKeysRunOut([&] { StartupPage(t.con); }));
    EXPECT_EQ(t.At(6, 80).ch, 0xBC);  // the TitleBox stays whole
    EXPECT_EQ(t.Row(7), "");
    for (int first : {8, 15}) {
        EXPECT_EQ(t.Row(first).substr(0, 5).find_first_not_of(' '), 4u) << "first line indented four spaces";
        for (int row = first; row < first + 6; ++row) {
            EXPECT_NE(t.Row(row), "") << row;
            EXPECT_EQ(t.At(row, 5).Fg(), Colour::Blue) << row;
            EXPECT_EQ(t.At(row, 5).Bg(), Colour::LightGrey) << row;
        }
    }
    EXPECT_EQ(t.Row(14), "");
    EXPECT_EQ(t.Row(21), "");
    EXPECT_EQ(t.Row(22), "   more...");
    EXPECT_EQ(t.At(22, 4).Fg(), Colour::Black);
    EXPECT_EQ(t.keys.pausesMs, std::vector<int>{3000});
    EXPECT_EQ(t.con.screen.Row(), 23);
}

TEST_F(StartupFixture, EveryRowIsFilledAndBreaksBetweenWords) {
    EXPECT_FALSE(console::testing::RunUntilKeysRunOut([&] { StartupPage(t.con); }));
    for (int first : {8, 15}) {
        for (int row = first; row < first + 5; ++row) {
            std::string text = t.Row(row);
            std::string next = t.Row(row + 1);
            EXPECT_EQ(t.At(row, 80).ch, ' ') << "row " << row << " ends inside a word";
            ASSERT_NE(next[0], ' ') << "row " << row + 1 << " should carry on the paragraph";
            size_t nextWord = next.find(' ');
            if (nextWord == std::string::npos) nextWord = next.size();
            EXPECT_GT(text.size() + 1 + nextWord, 80u) << "row " << row << " has room for the next word";
        }
    }
}

TEST_F(StartupFixture, KeyDuringThePauseEndsItAndThePage) {
    t.Keys("x");
    EXPECT_TRUE(console::testing::RunUntilKeysRunOut([&] { StartupPage(t.con); }));
    EXPECT_TRUE(t.keys.pausesMs.empty());
    EXPECT_TRUE(t.keys.keys.empty());
    EXPECT_EQ(t.Row(22), "   more...");
    EXPECT_EQ(t.con.screen.Fg(), Colour::Blue);
}

// ---- Equipment pages ----

// A run of cells of the psychrometer picture: row, first column, characters, colour.
struct PictureRun {
    int row;
    int col;
    // Code page 437 bytes, one for each cell from `col` rightwards.
    std::string text;
    int fg;
};

// The numbers stand twelve columns apart, starting at columns 14, 26, 38, 50 and 62.
const std::string kScale = "             20          30          40          50          60";

std::vector<PictureRun> PictureRuns() {
    const char dash = '\xC4';
    std::vector<PictureRun> runs = {
        {6, 4, Repeat(62, dash), 1},
        {6, 66, "\xBF", 1},
        {7, 3, "\xB3", 1},
        {7, 6, "\xB0\xB0", 4},
        {7, 8, Repeat(32, dash), 4},
        {7, 40, Repeat(24, dash), 0},
        {7, 66, "\xB3", 1},
        {8, 3, "\xB3", 1},
        {8, 66, "\xB3", 1},
        {9, 3, "\xB3", 1},
        {9, 6, "\xB2\xB2", 4},
        {9, 8, Repeat(35, dash), 4},
        {9, 43, Repeat(21, dash), 0},
        {9, 66, "\xB3", 1},
        {10, 3, "\xC0", 1},
        {10, 4, Repeat(62, dash), 1},
        {10, 66, "\\", 1},
        {11, 67, "\\", 0},
        {12, 68, "\\", 1},
        {12, 70, "chain", 1},
        {13, 69, "~~~~~~~", 1},
    };
    for (int row : {5, 11}) {
        for (int col : {14, 26, 38, 50, 62}) runs.push_back({row, col, kScale.substr(col - 1, 2), 0});
    }
    return runs;
}

TEST(EquipmentPages, PsychrometerPictureCellByCell) {
    TestConsole t;
    EXPECT_FALSE(ShowPages(t, EquipmentPages, 0));

    std::map<std::pair<int, int>, std::pair<char, int>> expected;
    for (const PictureRun& run : PictureRuns()) {
        for (size_t i = 0; i < run.text.size(); ++i) {
            expected[{run.row, run.col + static_cast<int>(i)}] = {run.text[i], run.fg};
        }
    }
    for (int row = 5; row <= 13; ++row) {
        for (int col = 1; col <= 80; ++col) {
            const console::Cell& cell = t.At(row, col);
            EXPECT_EQ(cell.Bg(), Colour::LightGrey) << row << "," << col;
            auto it = expected.find({row, col});
            if (it == expected.end()) {
                EXPECT_EQ(cell.ch, ' ') << row << "," << col;
            } else {
                EXPECT_EQ(cell.ch, static_cast<uint8_t>(it->second.first)) << row << "," << col;
                EXPECT_EQ(cell.fg, it->second.second) << row << "," << col;
            }
        }
    }
    // The ends the pictures turn on: no corner at row 6, column 3; the columns end under 40 and a little past it.
    EXPECT_EQ(t.At(6, 3).ch, ' ');
    EXPECT_EQ(t.At(10, 3).ch, 0xC0);
    EXPECT_EQ(t.At(7, 39).Fg(), Colour::Red);
    EXPECT_EQ(t.At(7, 40).Fg(), Colour::Black);
    EXPECT_EQ(t.At(9, 42).Fg(), Colour::Red);
    EXPECT_EQ(t.At(9, 43).Fg(), Colour::Black);
}

TEST(EquipmentPages, HeadingInBlackAboveThePicture) {
    TestConsole t;
    EXPECT_FALSE(ShowPages(t, EquipmentPages, 0));
    EXPECT_EQ(t.Row(1), "");
    EXPECT_EQ(t.Row(2), "                     What is a Sling Psychrometer?");
    EXPECT_EQ(t.At(2, 22).Fg(), Colour::Black);
    EXPECT_EQ(t.Row(3), "");
    EXPECT_EQ(t.Row(4), "");
    EXPECT_EQ(t.Row(14), "");
    EXPECT_EQ(t.At(15, 3).Fg(), Colour::Blue);
}

struct PagePrompt {
    int keysBefore;  // prompts already answered
    int lastText;    // last row of the page's text; empty rows follow up to the prompt
    int promptRow;
    const char* prompt;  // without trailing blanks
    int fg;
};

// Shows the pages with `keysBefore` keys, so that they stop at the next prompt, and checks that page.
void ExpectPage(TestConsole& t, const PagePrompt& page) {
    SCOPED_TRACE("page after " + std::to_string(page.keysBefore) + " keys");
    EXPECT_EQ(t.Row(page.promptRow), page.prompt);
    // The colour is read at the prompt's first letter. Positions count from 0 and columns from 1:
    // "    more..." has its first letter at position 4, which is column 5.
    const int promptCol = static_cast<int>(std::string_view(page.prompt).find_first_not_of(' ')) + 1;
    EXPECT_EQ(t.At(page.promptRow, promptCol).fg, page.fg);
    EXPECT_EQ(t.Row(1), "");
    EXPECT_NE(t.Row(2), "");
    EXPECT_NE(t.Row(page.lastText), "");
    for (int row = page.lastText + 1; row < page.promptRow; ++row) EXPECT_EQ(t.Row(row), "") << row;
    // Rows below the prompt must be empty too, which shows that the page break cleared the screen:
    // the first equipment page has its prompt in row 22, the second in row 20.
    for (int row = page.promptRow + 1; row <= 24; ++row) EXPECT_EQ(t.Row(row), "") << row;
}

TEST(EquipmentPages, EveryPageEndsWithItsPromptAtItsRow) {
    const PagePrompt pages[] = {
        {0, 20, 22, "  Hit any key for more...", 0}, {1, 18, 20, "  Hit any key for more...", 0},
        {2, 17, 19, "  Hit any key for more...", 0}, {3, 16, 18, "  Hit any key for more...", 0},
        {4, 4, 6, " Press any key for menu...", 0},
    };
    for (const PagePrompt& page : pages) {
        TestConsole t;
        EXPECT_FALSE(ShowPages(t, EquipmentPages, page.keysBefore));
        ExpectPage(t, page);
        if (page.keysBefore > 0) {
            EXPECT_EQ(t.At(2, 3).Fg(), Colour::Blue) << "text after a page break is blue";
        }
    }
}

TEST(EquipmentPages, TheLastKeyEndsThePagesInBlue) {
    TestConsole t;
    EXPECT_TRUE(ShowPages(t, EquipmentPages, 5));
    EXPECT_TRUE(t.keys.keys.empty());
    EXPECT_EQ(t.con.screen.Fg(), Colour::Blue);
}

TEST(EquipmentPages, BarometerAndLaterParagraphsContinueAtColumn1) {
    for (int keysBefore : {2, 3, 4}) {
        TestConsole t;
        EXPECT_FALSE(ShowPages(t, EquipmentPages, keysBefore));
        // Exactly two blanks open the paragraph; the row after it must start in column 1.
        EXPECT_EQ(t.Row(2).substr(0, 3).find_first_not_of(' '), 2u) << keysBefore;
        EXPECT_NE(t.Row(3)[0], ' ') << keysBefore;
    }
}

// ---- Documentation pages ----

TEST(Documentation, PageBreaksInBlackAndTheLastPromptInBlue) {
    const PagePrompt pages[] = {
        {0, 12, 14, "    more...", 0}, {1, 17, 19, "    more...", 0}, {2, 14, 17, "    more...", 0},
        {3, 12, 15, "    more...", 0}, {4, 19, 21, "    more...", 0}, {5, 9, 13, " Press any key for menu...", 1},
    };
    for (const PagePrompt& page : pages) {
        TestConsole t;
        EXPECT_FALSE(ShowPages(t, Documentation, page.keysBefore));
        ExpectPage(t, page);
        EXPECT_EQ(t.At(2, 4).Fg(), Colour::Blue);
    }
}

TEST(Documentation, RevisionEntriesStandAtTheirRows) {
    struct Heading {
        int keysBefore;
        int row;
        const char* text;
    };
    // The first number is the count of keys pressed before, so 2 means the third page. The text is
    // the whole row without trailing blanks, which makes the indentation part of the check.
    const Heading headings[] = {
        {2, 2, "                           Revision Information"},
        {2, 3, "    ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~"},
        {2, 5, "   Version 3.0 : Main Features"},
        {2, 6, "   - Weather Forecasting"},
        {2, 11, "   Version 3.10, added features:"},
        {2, 14, "   - Dew Point Slope Interpolation"},
        {3, 2, "   Version 3.20, added features:"},
        {3, 8, "   Version 3.30, added features:"},
        {3, 12, "   - Implemented rather extensive error capturing routines"},
        {4, 2, "   Version 3.40, added features:"},
        {4, 8, "   Version 3.50, added features:"},
        {4, 12, "   Version 3.5e modified/added features:"},
        {4, 16, "   Version 3.5f added features:"},
        {4, 19, "     printed"},
        {5, 2, "   Version 3.5g - fixed a display bug."},
        {5, 4, "   Future ideas:"},
        {5, 5, "   - Adding more to the educational text files"},
    };
    for (const Heading& heading : headings) {
        TestConsole t;
        EXPECT_FALSE(ShowPages(t, Documentation, heading.keysBefore));
        EXPECT_EQ(t.Row(heading.row), heading.text) << heading.keysBefore << " keys, row " << heading.row;
    }
}

TEST(Documentation, FirstPageListsThePackagesFiles) {
    TestConsole t;
    EXPECT_FALSE(ShowPages(t, Documentation, 0));
    std::string list;
    // The added blank keeps rows apart, so a file name split over two rows is not found.
    for (int row = 8; row <= 11; ++row) list += t.Row(row) + " ";
    for (const char* name : {"NIMB35G.EXE", "NIMB.CFG", "DROUGHT.DAT", "HURICANE.DAT", "TORNADO.DAT", "LIGHT.DAT",
                             "CLIMATE.DAT", "FORECAST.DAT", "APPARENT.DAT", "WIND.DAT", "HUMID.DAT", "HILO.DAT",
                             "LAYER.DAT", "MORE.DAT", "BIB.DAT", "NIM-1992.JAN"}) {
        EXPECT_NE(list.find(name), std::string::npos) << name;
    }
    // Position 15 is column 16.
    EXPECT_EQ(t.Row(2).find("Nimbrel"), 15u);
}

// The machine the program needs is quoted word for word, so it must not be split over two rows.
TEST(Documentation, SecondPageNamesTheMachineOnOneRow) {
    TestConsole t;
    EXPECT_FALSE(ShowPages(t, Documentation, 1));
    bool found = false;
    for (int row = 2; row <= 5; ++row) {
        found = found || t.Row(row).find("minimum of 512k RAM, and at least CGA graphics") != std::string::npos;
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace nimbrel::reference
