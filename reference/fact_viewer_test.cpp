#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/routines.h"
#include "kit/testing/test_console.h"
#include "kit/title_box.h"
#include "reference/fact_topics.h"
#include "reference/reference.h"

namespace nimbrel::reference {
namespace {

using console::Colour;

using kit::testing::TestConsole;

const std::string kMenuPrompt = "  Press any key for menu...";
const std::string kMorePrompt = "  Press any key for more...";
// 20 blanks, 35 characters and 22 blanks: the 77 columns the message writes, its closing blanks
// included.
const std::string kUnlisted = std::string(20, ' ') + "Choose one of the available options" + std::string(22, ' ');
const std::vector<std::string> kHeading = {
    "               Nimbrel/Database   Written and copyright by Nimbrel Weatherworks",
    "       Nimbrel Weatherworks, 14 Cedar Hollow Road, Millbrook, OH  (555) 013-2748",
    "",
};

// Runs the viewer as the main menu calls it; empty when the scripted keys ran out first.
std::optional<kit::MenuEntry> RunViewer(TestConsole& t) {
    kit::DrawTitleBox(t.con.screen);
    kit::ClearWorkArea(t.con.screen);
    return console::testing::RunUntilKeysRunOut([&] { return FactViewer(t.con); });
}

// "line 1" to "line n", each ended by CR LF.
std::string NumberedLines(int n) {
    // With n = 0 the text is empty, which gives the tests a fact file without a single line.
    std::string text;
    for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

TEST(FactViewer, MenuShowsTheTitleAndTheThirteenTopics) {
    TestConsole t;
    EXPECT_FALSE(RunViewer(t));
    EXPECT_EQ(t.Row(7), "");
    EXPECT_EQ(t.Row(8), "                  Various Facts and Reference on...");
    EXPECT_EQ(t.At(8, 19).Fg(), Colour::Magenta);
    const char* const rows[] = {
        "              <D>rought & Flooding       <H>urricanes",
        "              <T>ornadoes                <L>ightning, Hail, etc.",
        "              <C>limate Patterns         <F>orecasting, how",
        "              <I>ndex, Temp/Humidity     <W>ind Speed Information",
        "              <N>ational Humidity Map    <R>ecord Temperatures",
        "              <S>tratosphere, layers     <M>ore Information",
        "              <B>ibliography             <Q>uit to main menu",
    };
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(t.Row(10 + 2 * i), rows[i]);
        EXPECT_EQ(t.At(10 + 2 * i, 42).Fg(), Colour::Blue);
        EXPECT_EQ(t.Row(11 + 2 * i), "");
    }
    EXPECT_EQ(t.con.screen.Row(), 24);
    EXPECT_EQ(t.con.screen.Col(), 1);
}

TEST(FactViewer, EveryTopicKeyInEitherCaseOpensItsFile) {
    for (const FactTopic& topic : FactTopics()) {
        for (char key : {topic.key, static_cast<char>(topic.key - 'A' + 'a')}) {
            TestConsole t;
            t.WriteFile(std::string(topic.fileName), std::string(topic.fileName) + "\r\n");
            t.Keys(std::string(1, key), "\r");
            EXPECT_FALSE(RunViewer(t));
            // The humidity map starts at the top of a cleared screen; every other topic in the WorkArea.
            const int row = topic.fullScreen ? 1 : 7;
            EXPECT_EQ(t.Row(row), topic.fileName) << key;
            EXPECT_EQ(t.Row(row + 2), kMenuPrompt) << key;
        }
    }
    EXPECT_EQ(TopicForKey(console::Key::Typed('r'))->fileName, "hilo.dat");
    EXPECT_EQ(TopicForKey(console::Key::Typed('H'))->fileName, "huricane.dat");
}

TEST(FactViewer, QuitKeysLeaveForTheMainMenu) {
    for (const char* key : {"q", "Q", "\x1b"}) {
        TestConsole t;
        t.Keys(key);
        EXPECT_EQ(RunViewer(t), kit::MenuEntry::Top) << key;
    }
}

// Letters without a topic, and function or cursor keys (two characters), which match nothing.
TEST(FactViewer, UnlistedKeyShowsTheBlackMessageWithoutABeep) {
    const std::vector<std::function<void(TestConsole&)>> presses = {
        [](TestConsole& t) { t.Keys("x"); },
        [](TestConsole& t) { t.Keys("E"); },
        [](TestConsole& t) { t.Keys("1"); },
        [](TestConsole& t) { t.Keys(console::testing::kF1Key); },
        [](TestConsole& t) { t.Keys(console::testing::kUpKey); },
    };
    for (size_t i = 0; i < presses.size(); ++i) {
        SCOPED_TRACE(i);
        TestConsole t;
        presses[i](t);
        t.keys.stopAtPause = true;
        EXPECT_FALSE(RunViewer(t));
        EXPECT_EQ(t.FullRow(23).substr(0, 77), kUnlisted);
        EXPECT_EQ(t.At(23, 21).Fg(), Colour::Black);
        EXPECT_EQ(t.con.screen.Beeps(), 0);
        EXPECT_EQ(t.keys.pausesMs, std::vector<int>{2000});
        EXPECT_EQ(t.con.screen.Fg(), Colour::Blue);
    }
}

TEST(FactViewer, KeyPressedDuringTheMessageIsTheNextChoice) {
    TestConsole t;
    t.WriteFile("bib.dat", "books\r\n");
    // With "b" already queued the pause is cut short and not recorded, and the key is kept: it
    // goes on to choose the bibliography. The empty row 23 shows that the message was wiped on the
    // way.
    t.Keys("x", "b", "\r");
    EXPECT_FALSE(RunViewer(t));
    EXPECT_TRUE(t.keys.pausesMs.empty());
    EXPECT_EQ(t.Row(7), "books");
    EXPECT_EQ(t.Row(23), "");
}

TEST(FactViewer, MenuIsDrawnAgainAfterATopicAndAfterTheMessage) {
    TestConsole t;
    t.WriteFile("wind.dat", NumberedLines(3));
    // The blank answers the prompt at the end of the topic. The "z" then brings up the message on
    // row 23, below the menu, and stopping at its pause leaves the redrawn rows 7 to 22 to be
    // checked.
    t.Keys("w", "\r", " ", "z");
    t.keys.stopAtPause = true;
    EXPECT_FALSE(RunViewer(t));
    EXPECT_EQ(t.Row(7), "");
    EXPECT_EQ(t.Row(8), "                  Various Facts and Reference on...");
    EXPECT_EQ(t.Row(22), "              <B>ibliography             <Q>uit to main menu");
}

// Paging: 12 lines on the first page, 13 on every later one, a page prompt only when a further line exists.
TEST(FactViewer, PagesHold12LinesThen13) {
    struct Case {
        int lines;
        int pageKeys;   // page prompts already answered
        int firstLine;  // the first line on the page shown (0: none)
        int firstRow;
        int count;  // lines on that page
        int promptRow;
        std::string prompt;
    };
    const Case cases[] = {
        {0, 0, 0, 7, 0, 8, kMenuPrompt},    {12, 0, 1, 7, 12, 20, kMenuPrompt}, {13, 0, 1, 7, 12, 20, kMorePrompt},
        {13, 1, 13, 8, 1, 10, kMenuPrompt}, {26, 0, 1, 7, 12, 20, kMorePrompt}, {26, 1, 13, 8, 13, 22, kMorePrompt},
        {26, 2, 26, 8, 1, 10, kMenuPrompt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, " << c.pageKeys << " page keys");
        TestConsole t;
        t.WriteFile("tornado.dat", NumberedLines(c.lines));
        t.Keys("t", "\r", std::string(c.pageKeys, ' '));
        EXPECT_FALSE(RunViewer(t));
        if (c.firstRow == 8) {
            EXPECT_EQ(t.Row(7), "");
        }
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(t.Row(c.firstRow + i), "line " + std::to_string(c.firstLine + i));
            EXPECT_EQ(t.At(c.firstRow + i, 1).Fg(), Colour::Blue);
        }
        for (int row = c.firstRow + c.count; row < c.promptRow; ++row) EXPECT_EQ(t.Row(row), "") << row;
        EXPECT_EQ(t.Row(c.promptRow), c.prompt);
        EXPECT_EQ(t.At(c.promptRow, 3).Fg(), Colour::Black);
        for (int row = c.promptRow + 1; row <= 24; ++row) EXPECT_EQ(t.Row(row), "") << row;
    }
}

TEST(FactViewer, HumidityMapIsShownFullScreenAndTheTitleBoxComesBack) {
    {
        TestConsole t;
        t.WriteFile("humid.dat", NumberedLines(20));
        // The keys end at the closing prompt, while the map still covers the title box; the second
        // half adds one more key to see the box drawn again.
        t.Keys("N", "\r");
        EXPECT_FALSE(RunViewer(t));
        // No page prompt after line 12: the whole map stands from row 1.
        for (int i = 1; i <= 20; ++i) EXPECT_EQ(t.Row(i), "line " + std::to_string(i));
        EXPECT_EQ(t.Row(21), "");
        EXPECT_EQ(t.Row(22), kMenuPrompt);
    }
    TestConsole t;
    t.WriteFile("humid.dat", NumberedLines(20));
    t.Keys("n", "\r", " ");
    EXPECT_FALSE(RunViewer(t));
    // A double-line corner, 78 bars and the other corner: the full 80 columns of the box's top
    // edge.
    EXPECT_EQ(t.Row(1), "\xC9" + std::string(78, '\xCD') + "\xBB");
    EXPECT_EQ(t.Row(3).substr(15, 22), "Nimbrel - version 3.5g");
    EXPECT_EQ(t.Row(8), "                  Various Facts and Reference on...");
    EXPECT_EQ(t.Row(12), "              <T>ornadoes                <L>ightning, Hail, etc.");
}

TEST(FactViewer, PrintQuestionIsAskedAtRow10Column16) {
    TestConsole t;
    t.WriteFile("light.dat", NumberedLines(1));
    t.Keys("l");
    EXPECT_FALSE(RunViewer(t));
    // The question itself ends in a blank, which Row leaves off.
    EXPECT_EQ(t.Row(10), std::string(15, ' ') + "Would you like to print this report (y/N) :");
    EXPECT_EQ(t.Row(7), "");
}

// Only the single letter y, in either case, asks for a printout.
TEST(FactViewer, PrintAnswers) {
    struct Case {
        std::string answer;
        bool prints;
    };
    const Case cases[] = {{"y", true},  {"Y", true}, {"  y ", true}, {"yes", false},
                          {"n", false}, {"", false}, {"yy", false}};
    for (const Case& c : cases) {
        TestConsole t;
        t.WriteFile("climate.dat", NumberedLines(2));
        t.Keys("c", c.answer + "\r", c.prints ? " " : "", " ", "q");
        EXPECT_EQ(RunViewer(t), kit::MenuEntry::Top) << c.answer;
        EXPECT_EQ(t.printer.jobs.size(), c.prints ? 1u : 0u) << c.answer;
    }
}

TEST(FactViewer, PrintingWaitsForThePaperThenPrintsTheFileIndented) {
    {
        TestConsole t;
        t.WriteFile("forecast.dat", NumberedLines(13));
        t.Keys("f", "y\r");
        EXPECT_FALSE(RunViewer(t));
        EXPECT_EQ(t.Row(10), " Press any key when your printer paper is near the top and it is ready...");
        EXPECT_TRUE(t.printer.lines.empty());
    }
    TestConsole t;
    t.WriteFile("forecast.dat", NumberedLines(13));
    t.Keys("f", "y\r", " ", " ", " ", "q");
    EXPECT_EQ(RunViewer(t), kit::MenuEntry::Top);
    std::vector<std::string> expected = kHeading;
    for (int i = 1; i <= 13; ++i) expected.push_back("  line " + std::to_string(i));
    expected.insert(expected.end(), {"", ""});
    ASSERT_EQ(t.printer.jobs.size(), 1u);
    EXPECT_EQ(t.printer.jobs[0], expected);
    EXPECT_EQ(t.printer.titles, std::vector<std::string>{"Nimbrel facts: forecast.dat"});
    EXPECT_FALSE(t.printer.jobOpen);
    EXPECT_EQ(t.printer.unshown, 0);
}

TEST(FactViewer, PrintingAnEmptyFileSendsTheHeadingAndTwoEmptyLines) {
    TestConsole t;
    t.WriteFile("more.dat", "");
    t.Keys("m", "y\r", " ");
    EXPECT_FALSE(RunViewer(t));
    // The prompt on row 8 shows that the viewer got past the printing: it sends the two closing
    // lines and ends the job before it asks for this key.
    EXPECT_EQ(t.Row(8), kMenuPrompt);
    std::vector<std::string> expected = kHeading;
    expected.insert(expected.end(), {"", ""});
    EXPECT_EQ(t.printer.lines, expected);
}

// A job that fails (at its start, on the second page, at its end; refused, or a spooler that does not answer)
// brings the error screen once; the rest of the printout is dropped and the pages read as they do when it prints.
TEST(FactViewer, AFailedPrintJobCostsOneErrorScreenAndNotThePages) {
    using console::testing::CapturedPrinter;
    const std::string facts = NumberedLines(30);  // pages of 12, 13 and 5 lines
    // Up to the wait on page 2 (its "more" prompt) or on the last page (the menu prompt).
    const std::vector<std::string> toPage2 = {"w", "y\r", " ", " "};
    const std::vector<std::string> toEnd = {"w", "y\r", " ", " ", " "};
    struct Case {
        console::FailureCode code;
        int atLine;                     // of the job: three heading lines, then the file's lines
        std::vector<std::string> keys;  // the Enter at the error screen among them
        const std::vector<std::string>& cleanKeys;
        size_t linesPrinted;
    };
    const Case cases[] = {
        {console::FailureCode::DeviceUnavailable, 0, {"w", "y\r", " ", "\r", " "}, toPage2, 0},
        {console::FailureCode::DeviceFault, 20, {"w", "y\r", " ", " ", "\r"}, toPage2, 19},
        {console::FailureCode::DeviceTimeout, 20, {"w", "y\r", " ", " ", "\r", " "}, toEnd, 19},
        {console::FailureCode::DeviceFault, CapturedPrinter::kAtEnd, {"w", "y\r", " ", " ", " ", "\r"}, toEnd, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " at line " << c.atLine);
        TestConsole printed;
        printed.WriteFile("wind.dat", facts);
        for (const std::string& key : c.cleanKeys) printed.Keys(key);
        EXPECT_FALSE(RunViewer(printed));

        TestConsole t;
        t.WriteFile("wind.dat", facts);
        t.printer.FailJobs(c.code, c.atLine, 1);
        for (const std::string& key : c.keys) t.Keys(key);
        EXPECT_FALSE(RunViewer(t));
        EXPECT_TRUE(t.con.screen == printed.con.screen);
        EXPECT_EQ(t.printer.failures, 1);
        const std::vector<std::string>& all = printed.printer.lines;
        EXPECT_EQ(t.printer.lines,
                  std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(c.linesPrinted)));
    }
}

TEST(FactViewer, LinesEndAtCrLfAtLfAndAtALoneCr) {
    TestConsole t;
    // Saved by an editor that ends lines with CR alone, then mixed: CR CR LF is a line and an empty line.
    t.WriteFile("layer.dat", "one\rtwo\r\nthree\nfour\r\r\nsix\r");
    t.Keys("s", "y\r", " ");
    EXPECT_FALSE(RunViewer(t));
    const std::vector<std::string> lines = {"one", "two", "three", "four", "", "six"};
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(t.Row(7 + static_cast<int>(i)), lines[i]) << i;
    EXPECT_EQ(t.Row(14), kMenuPrompt);
    const std::vector<std::string> printed(t.printer.lines.begin() + 3, t.printer.lines.end() - 2);
    EXPECT_EQ(printed, (std::vector<std::string>{"  one", "  two", "  three", "  four", "  ", "  six"}));
}

TEST(FactViewer, ControlBytesAreShownAsTheirGlyphs) {
    TestConsole t;
    // ESC, BEL, a tab, a form feed, DEL and CP437 graphics: each byte stands in a cell of its own.
    const std::string line = "a\x1b[2Jb\x07\t\x0c\x7f\xb0\xdbz";
    t.WriteFile("layer.dat", line + "\r\n" + "second\n" + "third");
    t.Keys("s", "y\r", " ");
    EXPECT_FALSE(RunViewer(t));
    EXPECT_EQ(t.Row(7), line);
    EXPECT_EQ(t.Row(8), "second");
    EXPECT_EQ(t.Row(9), "third");
    EXPECT_EQ(t.Row(11), kMenuPrompt);
    EXPECT_EQ(t.con.screen.Beeps(), 0);
    EXPECT_EQ(t.printer.lines[3], "  " + line);
}

// A fact file is the working folder's copy, found whatever the case of its name as on the 8.3 file system (the
// lower-case name first), else the one installed with the program.
TEST(FactViewer, FileIsTheFoldersCopyInAnyCaseElseTheInstalledOne) {
    struct Case {
        std::vector<std::string> here;       // each file holds its own name
        std::vector<std::string> installed;  // each file holds "installed " and its name
        const char* shown;
    };
    const Case cases[] = {
        {{"apparent.dat"}, {}, "apparent.dat"},
        {{"APPARENT.DAT"}, {}, "APPARENT.DAT"},
        {{"APPARENT.DAT", "apparent.dat"}, {}, "apparent.dat"},
        {{"Apparent.Dat"}, {}, "Apparent.Dat"},
        {{}, {"apparent.dat"}, "installed apparent.dat"},
        {{"APPARENT.DAT"}, {"apparent.dat"}, "APPARENT.DAT"},
    };
    for (const Case& c : cases) {
        TestConsole t;
        for (const std::string& name : c.here) t.WriteFile(name, name + "\r\n");
        for (const std::string& name : c.installed)
            std::ofstream(t.installed.Path() / name, std::ios::binary) << "installed " << name << "\r\n";
        t.Keys("i", "\r");
        EXPECT_FALSE(RunViewer(t));
        EXPECT_EQ(t.Row(7), c.shown);
    }
}

TEST(FactViewer, MissingFileShowsTheErrorScreenThenGoesToTheMainMenu) {
    {
        TestConsole t;
        t.Keys("h", "\r");
        EXPECT_FALSE(RunViewer(t));
        EXPECT_EQ(t.Row(2), "  ********  ERROR # 53   ********");
        EXPECT_EQ(t.Row(4), "  File not found...you're missing one of the support files for this program.");
    }
    for (const char* answer : {"\r", "y\r"}) {
        TestConsole t;
        t.Keys("h", answer, std::string(answer).size() > 1 ? " " : "", "\r");
        try {
            FactViewer(t.con);
            ADD_FAILURE() << "the viewer went on after the missing file";
        } catch (const kit::Unwind& unwind) {
            EXPECT_EQ(unwind.to, &kit::kMainMenu);
        }
        EXPECT_FALSE(t.con.files.IsOpen(1));
        EXPECT_EQ(t.Row(1), "\xC9" + std::string(78, '\xCD') + "\xBB");
        // The heading went out before the file was looked for; the job does not stay open.
        EXPECT_FALSE(t.printer.jobOpen);
    }
}

TEST(FactViewer, TopicLeftHalfWayLeavesItsFileClosed) {
    TestConsole t;
    t.WriteFile("drought.dat", NumberedLines(20));
    t.Keys("d", "\r");
    // The keys run out at the first page prompt with eight lines still unread. The exception
    // passes through the viewer while the file is open, and closing it is left to the destructor.
    EXPECT_FALSE(RunViewer(t));
    EXPECT_EQ(t.Row(20), kMorePrompt);
    EXPECT_FALSE(t.con.files.IsOpen(1));
    // The same topic opens again rather than finding its file number taken.
    t.Keys("d", "\r");
    EXPECT_FALSE(RunViewer(t));
    // The second showing starts at the first line again, not where the abandoned one stopped.
    EXPECT_EQ(t.Row(7), "line 1");
    EXPECT_EQ(t.Row(20), kMorePrompt);
}

}  // namespace
}  // namespace nimbrel::reference
