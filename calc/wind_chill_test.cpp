#include "calc/formulas/wind_chill.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/screen_run.h"
#include "kit/routines.h"

namespace nimbrel::calc {
namespace {

using console::Colour;

using kit::testing::TestConsole;
using testing::RunScreen;

const std::string kWarning = "           The result is meaningless for temps. above 91.4 degrees.";

// The factor as the result line shows it: a sign position, the digits, a blank, the degree sign and F.
std::string ResultLine(int factor) {
    std::string number = factor < 0 ? std::to_string(factor) : " " + std::to_string(factor);
    return "                   The wind chill factor is" + number +
           " \xF8"
           "F";
}

TEST(WindChill, WorkedReadingsOnTheComputationAndTheScreen) {
    struct Reading {
        int temp;
        int mph;
        int factor;
    };
    const Reading readings[] = {
        {20, 20, -11}, {0, 10, -22}, {-20, 30, -80}, {40, 0, 43},
        {40, 1, 43},   {40, 2, 43},  {40, 3, 43},  // below 3 MPH the wind counts as 3
        {91, 10, 91},  {92, 10, 92},
    };
    for (const Reading& r : readings) {
        SCOPED_TRACE(std::to_string(r.temp) + " F, " + std::to_string(r.mph) + " MPH");
        EXPECT_EQ(WindChillFactor(r.temp, r.mph).value, r.factor);

        TestConsole t;
        RunScreen(t, WindChill, std::to_string(r.temp) + "\r" + std::to_string(r.mph) + "\r");
        EXPECT_EQ(t.Row(13), ResultLine(r.factor));
        EXPECT_EQ(t.Row(15), r.temp > 91 ? kWarning : "");
    }
}

TEST(WindChill, LaysOutQuestionsAndTheRedResult) {
    TestConsole t;
    EXPECT_EQ(RunScreen(t, WindChill, "92\r10\r"), std::nullopt);
    EXPECT_EQ(t.Row(8), "");
    EXPECT_EQ(t.Row(9), "                   Enter the temp. in degrees F.: 92");
    EXPECT_EQ(t.Row(10), "");
    EXPECT_EQ(t.Row(11), "                   Enter wind velocity in MPH: 10");
    EXPECT_EQ(t.Row(12), "");
    EXPECT_EQ(t.At(9, 20).Fg(), Colour::Blue);
    EXPECT_EQ(t.At(13, 20).Fg(), Colour::Red);
    EXPECT_EQ(t.At(15, 12).Fg(), Colour::Red);
    EXPECT_EQ(t.Row(22), "                   Press any key to return to menu...");

    TestConsole done;
    EXPECT_EQ(RunScreen(done, WindChill, "92\r10\r", "x"), kit::MenuEntry::MenuLines);
}

TEST(WindChill, CoolingPowerBeyondAWholeNumberIsAnOverflow) {
    for (auto [temp, mph] : {std::pair{-32768, 3}, std::pair{0, 32767}}) {
        EXPECT_EQ(WindChillFactor(temp, mph).value, std::nullopt) << temp << " " << mph;
    }
}

TEST(WindChill, OverflowShowsTheErrorScreenAndLeavesForTheDayEntry) {
    testing::ExpectOverflowScreen(WindChill, "-32768\r3\r");
}

}  // namespace
}  // namespace nimbrel::calc
