#include "log/month_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "log/testing/log_console.h"

namespace nimbrel::weatherlog {
namespace {

using console::Colour;

using testing::Day;
using testing::kJanuary1992;
using testing::kJanuaryFile;
using testing::LogConsole;

// The report's own headings are local to its source file, so they are repeated here; a change of
// column layout has to be made in both places.
constexpr const char* kHeading = "  Date        Hi  Low  Baro    Dry  Wet  Precip  Snow?  %_Cloud";
constexpr const char* kAveragesHeading = " Averages :   Hi  Low  Baro    Dry  Wet  Precip  Snow?  %_Cloud";
constexpr const char* kUnderline = "              ~~  ~~~  ~~~~    ~~~  ~~~  ~~~~~~  ~~~~~  ~~~~~~~";
// The prompts start at column 23, hence the 22 blanks.
const std::string kMenuWait = std::string(22, ' ') + "Press any key for menu...";
const std::string kMoreWait = std::string(22, ' ') + "Press any key for more...";

TEST(MonthReport, DayRowsInTheSystemOfTheirOwnBarometer) {
    const WorkingMonth january(1, 1992);
    struct Case {
        DayRecord day;
        const char* row;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {Day(5, 70, -3, 30.12f, 50, 45, 0.5f, 'Y', 100),
         " 1- 5-1992    70  -3   30.12   50   45    0.50     Y     100"},
        {Day(31, 21, -12, 1013.25f, 18, 15, 12.5f, 'N', -5),
         " 1-31-1992    21 -12   1013    18   15     13      N      -5"},
        // Exactly 700 is inches; a template too narrow shows "%".
        {Day(2, 1, 1, 700.0f, 1, 1, 123.4f, 'N', 1),
         " 1- 2-1992     1   1   %700.00    1    1   %123.40     N       1"},
        {Day(3, 1, 1, 700.5f, 1, 1, 0, 'x', 1), " 1- 3-1992     1   1    701     1    1      0      x       1"},
        // A damaged record: values no weather has, and a barometer that is not a number.
        {Day(-300, 32767, -32768, nan, 0, 0, std::numeric_limits<float>::infinity(), 'N', 0),
         " 1-%-300-1992   %32767 %-32768   %NaN    0    0   %Inf     N       0"},
    };
    for (const Case& c : cases) EXPECT_EQ(DayRow(january, c.day), c.row);
}

TEST(MonthReport, AveragesRoundHalvesToEvenAndTheBarometerMeanChoosesInches) {
    struct Case {
        std::vector<DayRecord> days;
        const char* letterBefore;  // the system of the last day shown
        const char* row;
        const char* letterAfter;
    };
    const Case cases[] = {
        {{Day(1, 70, 50, 30, 60, 55, 0.25f, 'N', 10), Day(2, 71, 51, 30.5f, 61, 56, 0.5f, 'N', 15)},
         "A",
         "              70  50   30.25   60   56    0.38   N/A      12",
         "A"},
        {{Day(1, 71, 50, 1013, 60, 55, 10, 'N', 10), Day(2, 72, 50, 1015, 60, 55, 12.5f, 'N', 10)},
         "M",
         "              72  50   1014    60   55     11    N/A      10",
         "M"},
        // A barometer mean of 35 or more after an American last day (readings no day entry takes): the
        // precipitation stays in inches.
        {{Day(1, 0, 0, 500, 0, 0, 10, 'N', 0), Day(2, 0, 0, 30, 0, 0, 0.5f, 'N', 0)},
         "A",
         "               0   0    265     0    0    5.25   N/A       0",
         "A"},
    };
    for (const Case& c : cases) {
        const values::UnitSystem last = *values::SystemOfLetter(c.letterBefore[0]);
        const Averages averages = AveragesRow(SumsIn(c.days, last), static_cast<int>(c.days.size()), last);
        EXPECT_EQ(averages.row, c.row);
        EXPECT_EQ(values::Letter(averages.units), c.letterAfter) << c.row;
    }

    // A mean below 35 turns a Metric row to inches.
    ReportSums inches;
    inches.barometer = 30;
    inches.precipitation = 3;
    const Averages turned = AveragesRow(inches, 1, values::UnitSystem::Metric);
    EXPECT_EQ(turned.row, "               0   0   30.00    0    0    3.00   N/A       0");
    EXPECT_EQ(turned.units, values::UnitSystem::American);
}

TEST(MonthReport, WholeNumberColumnsAreSummedWithoutOverflow) {
    const ReportSums sums = SumsIn({Day(1, 32000, -32000, 30, 32767, 32767, 0, 'N', 32767),
                                    Day(2, 32000, -32000, 30, 32767, 32767, 0, 'N', 32767)},
                                   values::UnitSystem::American);
    EXPECT_EQ(AveragesRow(sums, 2, values::UnitSystem::American).row,
              "             %32000 %-32000   30.00  %32767  %32767    0.00   N/A     %32767");
}

// A month with the days given, shown through the D key with the print answer `answer`.
struct Report : LogConsole {
    // The file is written before the keys select January, so the program finds the month already
    // there.
    explicit Report(const std::vector<DayRecord>& days) { WriteDays(kJanuaryFile, days); }
};

// Identical readings make every average equal to the day's own value, and the default barometer of
// 30 makes the month American. The cast is needed because the day field has 16 bits.
std::vector<DayRecord> Days(int count, float barometer = 30, float precipitation = 0.5f) {
    std::vector<DayRecord> days;
    for (int d = 1; d <= count; ++d)
        days.push_back(Day(static_cast<int16_t>(d), 70, 50, barometer, 60, 55, precipitation, 'N', 10));
    return days;
}

TEST(MonthReport, AMonthWithoutDaysAsksNothing) {
    Report t({});
    t.Keys(kJanuary1992, "D");
    EXPECT_FALSE(t.Run());
    EXPECT_EQ(t.Row(9), "              There are no records for this month, go add some...");
    EXPECT_TRUE(t.printer.lines.empty());
    EXPECT_EQ(t.log.printAnswer, "");
}

TEST(MonthReport, ScreenOfEachKindOfMonthWithItsAveragesAndTotal) {
    struct Case {
        const char* label;
        std::vector<DayRecord> days;
        std::vector<std::string> rows;  // from row 1 on
        const char* unitAfter;
    };
    const Case cases[] = {
        {"American",
         {Day(1, 70, 50, 30, 60, 55, 0.25f, 'N', 10), Day(2, 71, 51, 30.5f, 61, 56, 1.5f, 'Y', 15)},
         {"", kHeading, "", " 1- 1-1992    70  50   30.00   60   55    0.25     N      10",
          " 1- 2-1992    71  51   30.50   61   56    1.50     Y      15", "", kAveragesHeading, kUnderline,
          "              70  50   30.25   60   56    0.88   N/A      12", "",
          "              There was a Total precip of 1.75 inches."},
         "A"},
        {"Metric",
         {Day(1, 21, 10, 1013, 15, 12, 10, 'N', 10), Day(2, 22, 11, 1015, 16, 13, 12.5f, 'N', 20)},
         {"", kHeading, "", " 1- 1-1992    21  10   1013    15   12     10      N      10",
          " 1- 2-1992    22  11   1015    16   13     13      N      20", "", kAveragesHeading, kUnderline,
          "              22  10   1014    16   12     11    N/A      15", "",
          "              There was a Total precip of 22 MM"},
         "M"},
        // A month of both systems: each row in its own, the averages and the total of every day converted exactly
        // into the last row's. 21 C is 69.8 F, 1013 mb 29.91 inches, 10 mm 0.39 inches; 70 F is 21.1 C, 30 inches
        // 1015.9 mb, 0.5 inches 12.7 mm.
        {"mixed, American last",
         {Day(1, 21, 10, 1013, 15, 12, 10, 'N', 10), Day(2, 70, 50, 30, 60, 55, 0.5f, 'N', 20)},
         {"", kHeading, "", " 1- 1-1992    21  10   1013    15   12     10      N      10",
          " 1- 2-1992    70  50   30.00   60   55    0.50     N      20", "", kAveragesHeading, kUnderline,
          "              70  50   29.96   60   54    0.45   N/A      15", "",
          "              There was a Total precip of 0.89 inches."},
         "A"},
        {"mixed, Metric last",
         {Day(1, 70, 50, 30, 60, 55, 0.5f, 'N', 10), Day(2, 21, 10, 1013, 15, 12, 10, 'N', 20)},
         {"", kHeading, "", " 1- 1-1992    70  50   30.00   60   55    0.50     N      10",
          " 1- 2-1992    21  10   1013    15   12     10      N      20", "", kAveragesHeading, kUnderline,
          "              21  10   1014    15   12     11    N/A      15", "",
          "              There was a Total precip of 23 MM"},
         "M"},
    };
    for (const Case& c : cases) {
        Report t(c.days);
        t.Keys(kJanuary1992, "Dn");
        EXPECT_FALSE(t.Run());
        for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(t.Row(static_cast<int>(i) + 1), c.rows[i]) << c.label << i;
        EXPECT_EQ(t.At(2, 3).Fg(), Colour::Black) << c.label;
        EXPECT_EQ(t.At(4, 2).Fg(), Colour::Blue) << c.label;
        EXPECT_EQ(t.At(11, 15).Fg(), Colour::Black) << c.label;
        EXPECT_EQ(t.Row(22), kMenuWait) << c.label;
        EXPECT_EQ(t.units.Shown(), c.unitAfter) << c.label;
        EXPECT_TRUE(t.printer.lines.empty()) << c.label;
    }
}

TEST(MonthReport, PrintQuestionShowsTheLastAnswerAndTakesOnlyYOrN) {
    Report t(Days(1));
    t.log.printAnswer = "N";
    t.Keys(kJanuary1992, "D");
    EXPECT_FALSE(t.Run());
    EXPECT_EQ(t.Row(11), std::string(19, ' ') + "Do you want to print the month y/n :" + std::string(15, ' ') + "N");

    Report printing(Days(1));
    printing.Keys(kJanuary1992, "Dxqy");
    EXPECT_FALSE(printing.Run());
    EXPECT_EQ(printing.log.printAnswer, "Y");
    EXPECT_EQ(printing.Row(13), std::string(17, ' ') + "Press any key when your printer is ready...");
}

// 18 days run through to the menu prompt, 19 stop although no day follows, and 31 stop once.
TEST(MonthReport, PauseAfterTheNineteenthRowOnly) {
    struct Case {
        int days;
        bool pauses;
    };
    for (const Case& c : {Case{18, false}, Case{19, true}, Case{31, true}}) {
        Report t(Days(c.days));
        t.Keys(kJanuary1992, "Dn");
        EXPECT_FALSE(t.Run());
        if (!c.pauses) {
            EXPECT_EQ(t.Row(22), kMenuWait) << c.days;
            continue;
        }
        EXPECT_EQ(t.Row(24), kMoreWait) << c.days;
        EXPECT_EQ(t.Row(22), " 1-19-1992    70  50   30.00   60   55    0.50     N      10") << c.days;

        // A new console with one key more goes past the pause, since the first run has used up its
        // keys.
        Report after(Days(c.days));
        after.Keys(kJanuary1992, "Dn", " ");
        EXPECT_FALSE(after.Run());  // the keys end at the menu wait: there is no second pause
        EXPECT_EQ(after.Row(22), kMenuWait) << c.days;
        int headings = 0;
        // Each comparison adds 0 or 1. The screen has moved on by then, so only the second page's
        // heading is still visible.
        for (int row = 1; row <= 24; ++row) headings += after.Row(row) == kHeading;
        EXPECT_EQ(headings, 1) << c.days;
        EXPECT_TRUE(after.Shows("There was a Total precip of")) << c.days;
    }
}

// The two blanks answer the printer-ready prompt and the menu prompt, and Escape then leaves the
// LogMenu.
TEST(MonthReport, PrintedReportWithTitleIndentAndClosingBlock) {
    Report t({Day(1, 70, 50, 30, 60, 55, 0.25f, 'N', 10), Day(2, 71, 51, 30.5f, 61, 56, 1.5f, 'Y', 15)});
    t.Keys(kJanuary1992, "Dy", " ", " ", "\x1b");
    EXPECT_TRUE(t.Run());
    ASSERT_EQ(t.printer.jobs.size(), 1u);
    // The job must have been ended by the report, or later output would still belong to it.
    EXPECT_FALSE(t.printer.jobOpen);
    // The first of the four empty lines at the end follows the total; the other three open the
    // closing block.
    const std::vector<std::string> expected = {
        "",
        "    January 1992 Weather Summary for Millbrook, IL",
        "",
        "",
        std::string("   ") + kHeading,
        "",
        "    1- 1-1992    70  50   30.00   60   55    0.25     N      10",
        "    1- 2-1992    71  51   30.50   61   56    1.50     Y      15",
        "",
        std::string("   ") + kAveragesHeading,
        std::string("   ") + kUnderline,
        "                 70  50   30.25   60   56    0.88   N/A      12",
        "",
        "                 There was a Total precip of 1.75 inches.",
        "",
        "",
        "",
        "",
    };
    const auto& lines = t.printer.lines;
    ASSERT_GT(lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
    // The closing block: five maker lines, six empty lines, the notice, the rule, two empty lines; no form feed.
    ASSERT_EQ(lines.size(), expected.size() + 15);
    // Only the four-blank margin of these lines is checked, so their wording can change without
    // touching this test.
    for (size_t i = expected.size(); i < expected.size() + 5; ++i) EXPECT_EQ(lines[i].substr(0, 4), "    ") << i;
    EXPECT_EQ(lines[lines.size() - 3], "    " + std::string(68, '~'));
    EXPECT_EQ(lines.back(), "");
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find('\f'), std::string::npos);
        EXPECT_LE(line.size(), 80u) << line;  // a longer line would run onto a second printer line
    }
    EXPECT_TRUE(t.Shows("Nimbrel - version"));  // the TitleBox is back above the LogMenu
    EXPECT_EQ(t.Row(9), std::string(25, ' ') + "January 1992");
}

// The three blanks answer printer ready, the pause and the menu. Three title lines and three
// heading lines come first, so day 19 is at index 24, and the next line must be the empty one
// before the averages.
TEST(MonthReport, PrintedHeadingIsNotRepeatedAfterThePause) {
    Report t(Days(19));
    t.Keys(kJanuary1992, "Dy", " ", " ", " ", "\x1b");
    EXPECT_TRUE(t.Run());
    EXPECT_EQ(std::count(t.printer.lines.begin(), t.printer.lines.end(), std::string("   ") + kHeading), 1);
    EXPECT_EQ(t.printer.lines[24], "    1-19-1992    70  50   30.00   60   55    0.50     N      10");
    EXPECT_EQ(t.printer.lines[25], "");
}

TEST(MonthReport, PrintingIsShownBeforeTheJobStartsAndTheJobIsNamedForTheMonth) {
    Report t(Days(2));
    t.Keys(kJanuary1992, "Dy", " ", " ", "\x1b");
    EXPECT_TRUE(t.Run());
    ASSERT_FALSE(t.keys.shown.empty());
    EXPECT_EQ(t.keys.shown[0].RowText(15).substr(0, 28), std::string(17, ' ') + "Printing...");
    EXPECT_EQ(t.printer.titles, std::vector<std::string>{"Nimbrel month report JAN 1992"});
    EXPECT_EQ(t.printer.unshown, 0);
}

// A job that fails (at its start, at a line or at its end) brings the printer message once, where the report has
// got to; after its key the rest of the printout is dropped and the report reads as it does when it prints.
TEST(MonthReport, AFailedJobBringsThePrinterMessageOnceAndCostsOnlyThePrintout) {
    using console::testing::CapturedPrinter;
    Report printed(Days(2));
    printed.Keys(kJanuary1992, "Dy", " ");
    EXPECT_FALSE(printed.Run());  // at the menu wait
    ASSERT_EQ(printed.Row(22), kMenuWait);

    struct Case {
        console::FailureCode code;
        int atLine;
        size_t linesPrinted;
    };
    const Case cases[] = {
        {console::FailureCode::DeviceUnavailable, 0, 0},
        {console::FailureCode::OutOfPaper, 10, 9},
        {console::FailureCode::DeviceFault, CapturedPrinter::kAtEnd, printed.printer.lines.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << c.code << " at line " << c.atLine);
        Report stopped(Days(2));
        stopped.printer.FailJobs(c.code, c.atLine, 1);
        stopped.Keys(kJanuary1992, "Dy", " ");
        EXPECT_FALSE(stopped.Run());  // at the message's key wait
        const std::optional<int> message = stopped.RowOf("       Printer error...Please correct and try again.");
        ASSERT_TRUE(message);
        EXPECT_EQ(stopped.At(*message, 8).Fg(), Blinking(Colour::Red));

        Report t(Days(2));
        t.printer.FailJobs(c.code, c.atLine, 1);
        t.Keys(kJanuary1992, "Dy", " ", "k");
        EXPECT_FALSE(t.Run());
        EXPECT_TRUE(t.con.screen == printed.con.screen);
        EXPECT_EQ(t.printer.failures, 1);
        const std::vector<std::string>& all = printed.printer.lines;
        EXPECT_EQ(t.printer.lines,
                  std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(c.linesPrinted)));

        Report back(Days(2));
        back.printer.FailJobs(c.code, c.atLine, 1);
        back.Keys(kJanuary1992, "Dy", " ", "k", " ");
        EXPECT_FALSE(back.Run());  // the keys end at the LogMenu
        EXPECT_EQ(back.con.InForce(), &back.mainTrap);
        EXPECT_EQ(back.Row(19), std::string(24, ' ') + "This month has 2 day(s) of record.");
    }
}

}  // namespace
}  // namespace nimbrel::weatherlog
