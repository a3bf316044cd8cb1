#include "forecast/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forecast/forecast.h"
#include "forecast/rules/barometer.h"
#include "forecast/rules/rule_table.h"
#include "kit/routines.h"
#include "kit/testing/test_console.h"

namespace nimbrel::forecast {
namespace {

using console::Colour;

using Lines = std::vector<std::string>;
using console::testing::CapturedPrinter;
using console::testing::KeysExhausted;
using kit::testing::TestConsole;

TEST(Report, HeadingDateIsMonthDayYear) {
    EXPECT_EQ(HeadingDate({12, 22, 2026}), "12-22-2026");
    EXPECT_EQ(HeadingDate({3, 7, 1999}), "03-07-1999");
}

// Sets only the inches and leaves the millibars to Report. A rising barometer lets the rules that
// are skipped while falling take part, and 45 degrees keeps out the one rule that needs less than
// 40.
Observation American(double inches, int16_t sky = 1, int16_t wind = 3) {
    Observation obs;
    obs.pressureInHg = inches;
    obs.tendency = 'R';
    obs.temperature = 45;
    obs.humidity = 50;
    obs.windDirection = wind;
    obs.skyCondition = sky;
    return obs;
}

Observation Metric(int16_t mb, int16_t sky = 1, int16_t wind = 3) {
    // The zero inches are a placeholder that Report overwrites from the millibars.
    Observation obs = American(0, sky, wind);
    obs.pressureMb = mb;
    return obs;
}

// A report for Millbrook on 12-22-2026.
struct ReportConsole : TestConsole {
    explicit ReportConsole(const char* unit) : units(*values::SystemOfLetter(unit[0])) {}
    values::UnitSystem units;
    std::string city = "Millbrook";
    // Runs the report to the "return to menu" wait, where its screen stands complete.
    void RunToMenuPrompt(const Observation& obs, const char* typed) {
        Keys(typed);
        EXPECT_THROW(Report(con, city, units, obs), KeysExhausted);
        EXPECT_EQ(Row(22), "                   Press any key to return to menu...");
    }
    Lines ScreenRows(int from, int to) const {
        Lines rows;
        for (int row = from; row <= to; ++row) rows.push_back(Row(row));
        return rows;
    }
};

const std::string kDashes = "   " + std::string(73, '-');
const Lines kTrailer = {"",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "  ~~~~~~~~~~~~~~~~~",
                        "  Nimbrel Weatherworks",
                        "  14 Cedar Hollow Road",
                        "  Millbrook, OH 43999",
                        "  Telephone (555) 013-2748",
                        "",
                        "",
                        "",
                        ""};

// The printed form around the forecast lines.
Lines PrintedForm(const std::string& conversion, const Lines& forecast) {
    Lines form = {"",
                  "",
                  "",
                  "",
                  "            Nimbrel version 3.5g, by Nimbrel Weatherworks",
                  "",
                  conversion,
                  "",
                  "               Millbrook's 24 hour forecast for 12-22-2026 is:",
                  std::string(80, '_')};
    form.insert(form.end(), forecast.begin(), forecast.end());
    form.insert(form.end(), kTrailer.begin(), kTrailer.end());
    return form;
}

TEST(Report, ScreenRowsAndPrintedFormForBothUnits) {
    struct Case {
        const char* unit;
        Observation obs;
        const char* screenConversion;
        const char* printedConversion;
    };
    const Case cases[] = {
        {"A", American(29.92), "       29.92 inches of mercury equals 1013 MB of atmospheric pressure.",
         "        29.92 inches of mercury equals 1013 MB of atmospheric pressure."},
        {"A", American(30), "       30 inches of mercury equals 1016 MB of atmospheric pressure.",
         "        30.00 inches of mercury equals 1016 MB of atmospheric pressure."},
        {"M", Metric(1013), "              1013 Millibars equals 29.91 inches of mercury",
         "               1013 Millibars equals 29.91 inches of mercury"},
    };
    for (const Case& c : cases) {
        for (bool printing : {false, true}) {
            ReportConsole t(c.unit);
            t.RunToMenuPrompt(c.obs, printing ? "y\r " : "\r");
            Observation converted = c.obs;
            if (converted.pressureMb == 0) converted.pressureMb = MillibarsFromInches(c.obs.pressureInHg);
            const std::vector<RuleLines> rules = MatchingRules(converted);
            ASSERT_FALSE(rules.empty());
            EXPECT_EQ(
                t.ScreenRows(7, 13),
                (Lines{"", "", c.screenConversion, "",
                       "              Millbrook's 24 hour forecast for 12-22-2026 is:", kDashes, rules[0].screen[0]}))
                << c.screenConversion;
            EXPECT_EQ(t.At(11, 15).Fg(), Colour::Blue);
            EXPECT_EQ(t.At(12, 4).Fg(), Colour::LightBlue);
            EXPECT_EQ(t.At(13, 5).Fg(), Colour::LightBlue);
            if (printing) {
                EXPECT_EQ(t.printer.jobs, (std::vector<Lines>{PrintedForm(c.printedConversion, rules[0].printer)}))
                    << c.printedConversion;
                EXPECT_FALSE(t.printer.jobOpen);
            } else {
                EXPECT_TRUE(t.printer.lines.empty()) << c.screenConversion;
            }
        }
    }
}

TEST(Report, OnlyYPrintsAndOnlyYWaitsForTheReadyKey) {
    struct Case {
        const char* typed;
        bool printing;
    };
    const Case cases[] = {{"y\r", true}, {"Y\r", true},    {"n\r", false},  {"N\r", false},
                          {"\r", false}, {"yes\r", false}, {"no\r", false}, {"x\r", false}};
    for (const Case& c : cases) {
        ReportConsole t("M");
        // Without the ready key a printing report stops at its wait; the others go on to the menu prompt.
        t.Keys(c.typed);
        try {
            Report(t.con, t.city, t.units, Metric(1013));
        } catch (const KeysExhausted&) {}
        EXPECT_EQ(t.Row(22) == "                   Press any key to return to menu...", !c.printing) << c.typed;
        EXPECT_TRUE(t.printer.lines.empty()) << c.typed;

        if (!c.printing) continue;
        ReportConsole printed("M");
        printed.RunToMenuPrompt(Metric(1013), "y\r ");
        EXPECT_FALSE(printed.printer.lines.empty()) << c.typed;
    }
}

TEST(Report, PrintQuestionIsFollowedByAQuestionMarkAndTheReadyLine) {
    ReportConsole t("M");
    t.Keys("y\r");
    t.con.screen.At(16, 1);
    EXPECT_THROW(Report(t.con, t.city, t.units, Metric(1013)), KeysExhausted);
    EXPECT_EQ(t.Row(16), "");
    EXPECT_EQ(t.Row(17), "                      Do you want to print the results? (y/N) ? y");
    EXPECT_EQ(t.Row(18), "");
    EXPECT_EQ(t.Row(19), "                      Press any key when ready...");
}

TEST(Report, EscapeAtThePrintQuestionGoesBackToTheMenuTop) {
    ReportConsole t("A");
    t.Keys("\x1b\r");
    EXPECT_EQ(Report(t.con, t.city, t.units, American(30)), kit::MenuEntry::Top);
    EXPECT_TRUE(t.printer.lines.empty());
    for (int row = 7; row <= 24; ++row) EXPECT_EQ(t.Row(row).find("forecast for"), std::string::npos);
}

TEST(Report, NoMatchingRulePrintsTheDefaultLineBetweenHeadingAndTrailer) {
    ReportConsole t("M");
    // 1012 millibars is band 3, where the rules for sky 2 need wind 2, 4, 6, 7 or 8, so wind 1
    // matches none. The capital Y takes the printing path as well.
    t.RunToMenuPrompt(Metric(1012, 2, 1), "Y\r ");
    EXPECT_EQ(t.Row(13), "    Little change in forecast.");
    EXPECT_EQ(t.Row(14), "");
    EXPECT_EQ(t.printer.lines, PrintedForm("               1012 Millibars equals 29.88 inches of mercury",
                                           {"    Little change in forecast."}));
}

TEST(Report, HeadingShowsTheCityAsStored) {
    struct Case {
        const char* city;
        const char* heading;
    };
    const Case cases[] = {
        {"", "              's 24 hour forecast for 12-22-2026 is:"},
        {"Z\x81rich", "              Z\x81rich's 24 hour forecast for 12-22-2026 is:"},
    };
    for (const Case& c : cases) {
        ReportConsole t("M");
        t.city = c.city;
        t.RunToMenuPrompt(Metric(1013), "\r");
        EXPECT_EQ(t.Row(11), c.heading);
    }
}

TEST(Report, TheJobIsNamedForTheForecastAndShowsTheForecastWhileItEnds) {
    ReportConsole t("M");
    t.RunToMenuPrompt(Metric(1013), "y\r ");
    EXPECT_EQ(t.printer.titles, Lines{"Nimbrel forecast 12-22-2026"});
    EXPECT_EQ(t.printer.unshown, 0) << "a step of the job while the terminal showed an older screen";
    // The last screen shown before the wait for the menu key, the one the user sees while the spooler ends the job,
    // holds the whole forecast.
    ASSERT_FALSE(t.keys.shown.empty());
    for (int row = 7; row <= 21; ++row) EXPECT_EQ(t.keys.shown.back().RowText(row), t.FullRow(row)) << row;
}

// However the job fails (no spooler, refused at its start, at a line or at its end, a spooler that does not
// answer), the error screen comes once, the rest of the printout is dropped, and the forecast then stands on the
// screen exactly as it does when the job prints.
TEST(Report, AFailedPrintJobCostsOneErrorScreenAndNotTheForecast) {
    ReportConsole printed("A");
    printed.RunToMenuPrompt(American(30), "y\r ");
    const Lines form = printed.printer.lines;
    struct Case {
        console::FailureCode code;
        int atLine;
        size_t linesPrinted;
    };
    const Case cases[] = {
        {console::FailureCode::DeviceUnavailable, 0, 0},
        {console::FailureCode::DeviceFault, 1, 0},
        {console::FailureCode::DeviceFault, 12, 11},
        {console::FailureCode::OutOfPaper, 7, 6},
        {console::FailureCode::DeviceTimeout, 3, 2},
        {console::FailureCode::DeviceFault, CapturedPrinter::kAtEnd, form.size()},
        {console::FailureCode::DeviceTimeout, CapturedPrinter::kAtEnd, form.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " at line " << c.atLine);
        ReportConsole t("A");
        t.printer.FailJobs(c.code, c.atLine, 1);
        t.RunToMenuPrompt(American(30), "y\r \r");  // the ready key, then Enter at the one error screen
        EXPECT_TRUE(t.con.screen == printed.con.screen);
        EXPECT_EQ(t.printer.failures, 1);
        EXPECT_EQ(t.printer.lines, Lines(form.begin(), form.begin() + static_cast<long>(c.linesPrinted)));
    }
}

// A printer failure at a line of the rules costs only the rest of the printout: one error screen, and the forecast
// goes on to its end on the screen as it stood.
TEST(Report, PrinterFailureInTheRulesCostsOnlyTheRestOfThePrintout) {
    Observation obs = Metric(1012);  // R13 at 35 degrees: three lines, from printed line 11 on
    obs.tendency = 'S';
    obs.skyCondition = 1;
    obs.windDirection = 1;
    obs.temperature = 35;
    const std::vector<RuleLines> rules = MatchingRules(obs);
    ASSERT_EQ(rules.front().rule, 13);
    for (console::FailureCode code : {console::FailureCode::DeviceFault, console::FailureCode::OutOfPaper}) {
        SCOPED_TRACE(testing::Message() << "code " << code);
        ReportConsole t("M");
        t.printer.FailJobs(code, 12, 1);
        t.RunToMenuPrompt(obs, "y\r \r");  // the ready key, then Enter at the one error screen
        EXPECT_EQ(t.printer.failures, 1);
        ASSERT_EQ(t.printer.lines.size(), 11u);
        EXPECT_EQ(t.printer.lines.back(), rules.front().printer.front());
        EXPECT_EQ(t.ScreenRows(13, 15), Lines(rules.front().screen.begin(), rules.front().screen.end()));
        EXPECT_TRUE(t.keys.keys.empty());
    }
}

TEST(GetForecast, FromTheGKeyToThePrintedPage) {
    TestConsole t;
    location::Location location;
    kit::UnitAnswer units;
    t.WriteFile("NIMB.CFG", "\"Millbrook\",\"IL\",\"n\",\"1\"\r\n");
    // American, 30 inches, rising, 45 degrees, 50 percent, wind east, clear; print; the ready key; the menu key.
    t.Keys("A ", "30\r", "R", "45\r", "50\r", "3\r", "1\r", "y\r ", " ");
    EXPECT_EQ(GetForecast(t.con, location, units), kit::MenuEntry::MenuLines);
    EXPECT_EQ(t.printer.jobs.size(), 1u);
    EXPECT_EQ(t.printer.lines[6], "        30.00 inches of mercury equals 1016 MB of atmospheric pressure.");
    EXPECT_EQ(units, kit::UnitAnswer(values::UnitSystem::American));
    EXPECT_EQ(location.record.city, "Millbrook");
    EXPECT_EQ(t.Row(7), "");
}

}  // namespace
}  // namespace nimbrel::forecast
