#include "console/printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/testing/in_memory_console.h"

namespace nimbrel::console {
namespace {

using Lines = std::vector<std::string>;
using testing::CapturedPrinter;

// A printer whose failures are recorded, counting the steps it announces.
struct PrinterFixture {
    // A printout of `lines` named `title`.
    void Print(const std::string& title, const Lines& lines) {
        PrintJob job(printer, true, title);
        for (const std::string& line : lines) printer.Line(line);
        job.End();
    }

    testing::RecordingSink failures;
    CapturedPrinter backend;
    int announced = 0;
    Printer printer{backend, failures, [this] { ++announced; }};
};

// Wherever a job fails, its failure is raised once, as a printout's failure; the rest of that printout is dropped
// and the next printout is a job of its own.
TEST(Printer, AJobFailsOnceAndTheNextPrintoutStartsAnother) {
    const Lines lines = {"one", "two", "three"};
    struct Case {
        FailureCode code;
        int atLine;
        Lines printed;
    };
    const Case cases[] = {
        {FailureCode::DeviceUnavailable, 0, {}},
        {FailureCode::DeviceFault, 2, {"one"}},
        {FailureCode::DeviceTimeout, CapturedPrinter::kAtEnd, lines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << c.code << " at " << c.atLine);
        PrinterFixture t;
        t.backend.FailJobs(c.code, c.atLine, 1);
        t.Print("first", lines);
        EXPECT_EQ(t.failures.printouts, std::vector<FailureCode>{c.code});
        EXPECT_TRUE(t.failures.codes.empty());
        EXPECT_EQ(t.backend.lines, c.printed);
        EXPECT_FALSE(t.backend.jobOpen);

        t.Print("second", {"again"});
        EXPECT_EQ(t.failures.printouts.size(), 1u);
        EXPECT_EQ(t.backend.jobs.back(), Lines{"again"});
        EXPECT_EQ(t.backend.titles.back(), "second");
    }
}

// Starting, feeding and ending a job may block: each is announced first (so the screen is shown); the lines
// dropped after a failure ask nothing of the backend.
TEST(Printer, EveryStepOfAJobIsAnnouncedFirst) {
    PrinterFixture t;
    {
        PrintJob unended(t.printer, true, "unended");
        unended.Write("a");
        unended.Number(5);
        EXPECT_EQ(t.announced, 0) << "nothing is sent before the line ends";
    }
    EXPECT_EQ(t.announced, 0) << "a printout abandoned before its first line starts no job";
    t.Print("job", {"one", "two"});
    EXPECT_EQ(t.announced, 3);  // the start with the first line, the second line, the end
    EXPECT_EQ(t.backend.lines, (Lines{"one", "two"})) << "the unended text belongs to no printout";

    t.backend.FailJobs(FailureCode::DeviceFault, 1, 1);
    t.Print("failing", {"one", "two", "three"});
    EXPECT_EQ(t.announced, 4);
}

TEST(Printer, AnAbandonedPrintoutEndsItsJobAndRaisesNothing) {
    PrinterFixture t;
    t.backend.FailJobs(FailureCode::DeviceFault, CapturedPrinter::kAtEnd, 1);
    {
        PrintJob job(t.printer, true, "abandoned");
        t.printer.Line("half");
    }
    EXPECT_FALSE(t.backend.jobOpen);
    EXPECT_TRUE(t.failures.printouts.empty());
    EXPECT_EQ(t.backend.jobs, std::vector<Lines>{{"half"}});
}

}  // namespace
}  // namespace nimbrel::console
