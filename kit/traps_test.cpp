#include "kit/trap.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "kit/error_screen.h"
#include "kit/main_trap.h"
#include "kit/printer_trap.h"
#include "kit/testing/test_console.h"
#include "kit/title_box.h"

namespace nimbrel::kit {
namespace {

using testing::TestConsole;

// Shows the error screen for `code` and stops at its prompt, leaving the screen to be read.
void ShowStopped(TestConsole& t, console::FailureCode code) {
    DrawTitleBox(t.con.screen);
    EXPECT_THROW(ErrorScreen(t.con, code, 123), console::testing::KeysExhausted);
}

TEST(ErrorScreen, FileNotFoundFillsRows1To23) {
    TestConsole t;
    ShowStopped(t, console::FailureCode::FileNotFound);
    EXPECT_EQ(t.Row(1), "");
    EXPECT_EQ(t.Row(2), "  ********  ERROR # 53   ********");
    EXPECT_EQ(t.Row(4), "  File not found...you're missing one of the support files for this program.");
    EXPECT_EQ(t.Row(6), "  that file by typing:");
    EXPECT_EQ(t.Row(8), "COPY CON NIMB.CFG <enter>");
    EXPECT_EQ(t.Row(9), "\"\",\"\",\"\",\"\" <enter>");
    EXPECT_EQ(t.Row(10), "F6 <enter>");
    EXPECT_EQ(t.Row(12), "  The error is in line number 123");
    EXPECT_NE(t.Row(14), "");
    EXPECT_NE(t.Row(18), "");
    EXPECT_EQ(t.Row(19), "");
    EXPECT_EQ(t.Row(23), "Press any key to resume with program.");
    for (int row = 14; row <= 18; ++row) EXPECT_LE(t.Row(row).size(), 80u);
}

TEST(ErrorScreen, PromptRowDependsOnTheExplanation) {
    struct Case {
        console::FailureCode code;
        const char* explanation;
        int promptRow;
    };
    const Case cases[] = {
        {console::FailureCode::DeviceFault, "  Device fault, it could be your printer.", 17},
        {console::FailureCode::DiskFull, "  Disk full...delete some other files and try again", 17},
        {console::FailureCode::BadFileNumber, "  Bad filename or number", 17},
        {console::FailureCode::Overflow, nullptr, 15},
        {console::FailureCode::InputPastEnd, nullptr, 15},
        {console::FailureCode{99}, nullptr, 15},
    };
    for (const Case& c : cases) {
        TestConsole t;
        ShowStopped(t, c.code);
        if (c.explanation) {
            EXPECT_EQ(t.Row(4), c.explanation) << c.code;
        }
        EXPECT_EQ(t.RowOf("Press any key to resume with program."), c.promptRow) << c.code;
        EXPECT_EQ(t.RowOf("  The error is in line number 123"), c.explanation ? 6 : 4) << c.code;
    }
}

TEST(ErrorScreen, LettersAtThePromptAreRefusedAndEnterGoesOn) {
    TestConsole t;
    DrawTitleBox(t.con.screen);
    t.Keys("abc\r\r");
    ErrorScreen(t.con, console::FailureCode::DiskFull, 1);
    EXPECT_TRUE(t.keys.keys.empty());
    // The TitleBox is drawn anew over an empty WorkArea.
    EXPECT_EQ(t.FullRow(1)[0], '\xC9');
    EXPECT_EQ(t.Row(10), "");
    EXPECT_EQ(t.con.screen.Row(), 7);
}

TEST(MainTrap, OutcomeByCodeAndTheFilesItCloses) {
    const Outcome next = Outcome::NextStep();
    const Outcome overflow = Outcome::UnwindTo(testing::kOverflowResumes);
    const Outcome menu = Outcome::UnwindTo(kMainMenu);
    struct Case {
        console::FailureCode code;
        Outcome outcome;
        bool filesClosed;
    };
    const Case cases[] = {
        {console::FailureCode::DataMismatch, next, false},  {console::FailureCode::Overflow, overflow, true},
        {console::FailureCode::DeviceFault, next, false},   {console::FailureCode::FileAlreadyOpen, next, true},
        {console::FailureCode::DeviceTimeout, menu, false}, {console::FailureCode::OutOfPaper, menu, false},
        {console::FailureCode::FileNotFound, menu, false},  {console::FailureCode::InputPastEnd, menu, false},
    };
    for (const Case& c : cases) {
        TestConsole t;
        t.Keys("\r");
        t.con.files.Open(1, "open.dat", console::FileMode::Record);
        EXPECT_EQ(t.mainTrap.Handle(c.code, 1), c.outcome) << c.code;
        EXPECT_EQ(t.con.files.IsOpen(1), !c.filesClosed) << c.code;
        EXPECT_TRUE(t.keys.keys.empty()) << c.code << ": the error screen was not shown";
    }
}

TEST(Raise, UnwindsWhereTheTrapSends) {
    TestConsole t;
    t.Keys("\r\r\r");
    EXPECT_NO_THROW(t.con.Raise(console::FailureCode::DeviceFault));
    try {
        t.con.Raise(console::FailureCode::Overflow);
        FAIL();
    } catch (const Unwind& unwind) {
        EXPECT_EQ(unwind.to, &testing::kOverflowResumes);
    }
    try {
        t.con.Raise(console::FailureCode::DeviceTimeout);
        FAIL();
    } catch (const Unwind& unwind) {
        EXPECT_EQ(unwind.to, &kMainMenu);
    }
}

// A trap that records what it is handed and goes on, raising a failure of its own while it is at work.
struct NestingTrap : Trap {
    using Trap::Trap;
    Outcome Handle(console::FailureCode code, int) override {
        handled.push_back(code);
        con_.Raise(console::FailureCode::DeviceIo);  // not trapped again
        return Outcome::NextStep();
    }
    std::vector<console::FailureCode> handled;
};

TEST(TrapInForce, AScopeGivesBackTheTrapInForceBeforeIt) {
    TestConsole t;
    NestingTrap outer(t.con);
    {
        TrapInForce outerInForce(t.con, outer);
        {
            PrinterTrap inner(t.con);
            TrapInForce innerInForce(t.con, inner);
            EXPECT_EQ(t.con.InForce(), &inner);
        }
        EXPECT_EQ(t.con.InForce(), &outer);
        t.con.Raise(console::FailureCode::DiskFull);
        EXPECT_EQ(outer.handled, std::vector<console::FailureCode>{console::FailureCode::DiskFull});
    }
    EXPECT_EQ(t.con.InForce(), &t.mainTrap);
}

// A printout's failure is shown by the trap in force, then the screen comes back as it stood (cells, colours and
// cursor) and the function goes on, whatever the code; the same codes raised otherwise keep the trap's outcome.
TEST(RaisePrinterFailure, ShowsTheFailureThenTheScreenAsItStoodAndGoesOn) {
    for (bool printerTrap : {false, true}) {
        for (console::FailureCode code : {console::FailureCode::DeviceTimeout, console::FailureCode::DeviceFault,
                                          console::FailureCode::OutOfPaper, console::FailureCode::DeviceUnavailable}) {
            TestConsole t;
            DrawTitleBox(t.con.screen);
            t.con.screen.At(15, 3);
            t.con.screen.Color(console::Colour::LightBlue);
            t.con.screen.Write("a forecast line");
            const console::Screen before = t.con.screen;
            t.Keys(printerTrap ? "k" : "\r");
            PrinterTrap printing(t.con);
            std::optional<TrapInForce> inForce;
            if (printerTrap) inForce.emplace(t.con, printing);
            EXPECT_NO_THROW(t.con.RaisePrinterFailure(code)) << code;
            EXPECT_TRUE(t.con.screen == before) << code;
            EXPECT_TRUE(t.keys.keys.empty()) << code << ": the failure was not shown";
        }
    }
    TestConsole t;
    t.Keys("\r");
    EXPECT_THROW(t.con.Raise(console::FailureCode::DeviceUnavailable), Unwind);
}

TEST(PrinterTrap, MessageAtTheCursorThenTheNextStep) {
    TestConsole t;
    DrawTitleBox(t.con.screen);
    t.con.screen.At(10, 1);
    t.Keys("k");
    PrinterTrap printerTrap(t.con);
    TrapInForce printing(t.con, printerTrap);
    EXPECT_NO_THROW(t.con.Raise(console::FailureCode::DeviceFault));
    EXPECT_EQ(t.Row(12), "       Printer error...Please correct and try again.");
    EXPECT_EQ(t.At(12, 8).Fg(), console::Blinking(console::Colour::Red));
    EXPECT_EQ(t.At(12, 21).Fg(), console::Colour::Yellow);
    EXPECT_EQ(t.Row(14), "          Hit a key...");
    EXPECT_EQ(t.con.screen.Fg(), console::Colour::Blue);
    EXPECT_TRUE(t.keys.keys.empty());
}

TEST(LocationNumber, SamePlaceSameNumberOtherPlaceOther) {
    auto here = [] { return std::source_location::current(); };
    auto a = here();
    auto b = std::source_location::current();
    EXPECT_EQ(console::LocationNumber(a), console::LocationNumber(here()));
    EXPECT_NE(console::LocationNumber(a), console::LocationNumber(b));
}

}  // namespace
}  // namespace nimbrel::kit
