#include "calc/formulas/conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/screen_run.h"
#include "kit/routines.h"

namespace nimbrel::calc {
namespace {

using console::Colour;

using kit::testing::TestConsole;
using testing::RunScreen;

struct Conversion {
    int from;
    int to;
};

// A temperature as the result row shows it: a sign position, the digits, a blank and the degree sign.
std::string Degrees(int value) { return (value < 0 ? std::to_string(value) : " " + std::to_string(value)) + " \xF8"; }

TEST(CelsiusToFahrenheit, WorkedReadingsOnTheComputationAndTheScreen) {
    const Conversion conversions[] = {
        {100, 212}, {-40, -40}, {37, 98},                                    // 98.6 rounded down
        {-1, 30},   {-21, -6},  {0, 32},  {18186, 32766}, {-18222, -32768},  // the extremes that still fit
    };
    for (const Conversion& c : conversions) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(FahrenheitFromCelsius(c.from).value, c.to);

        TestConsole t;
        RunScreen(t, CelsiusToFahrenheit, std::to_string(c.from) + "\r");
        EXPECT_EQ(t.Row(12), std::string(22, ' ') + Degrees(c.from) + "C equals" + Degrees(c.to) + "F");
    }
}

TEST(FahrenheitToCelsius, WorkedReadingsOnTheComputationAndTheScreen) {
    const Conversion conversions[] = {
        {212, 100},     {-40, -40},       {14, -10}, {50, 10}, {0, -18}, {30, -2},  // -1.1 rounded down
        {32767, 18186}, {-32768, -18223},
    };
    for (const Conversion& c : conversions) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(CelsiusFromFahrenheit(c.from), c.to);

        TestConsole t;
        RunScreen(t, FahrenheitToCelsius, std::to_string(c.from) + "\r");
        EXPECT_EQ(t.Row(12), std::string(22, ' ') + Degrees(c.from) + "F EQUALS" + Degrees(c.to) + "C");
    }
}

// The conversions are made in double precision and rounded down: exactly the whole degrees of exact arithmetic
// for every 16-bit reading.
TEST(TemperatureConversion, WholeDegreesAreExactForEvery16BitReading) {
    const auto floorDivide = [](long numerator, long denominator) {
        return numerator / denominator - (numerator % denominator < 0 ? 1 : 0);
    };
    for (int reading = -32768; reading <= 32767; ++reading) {
        ASSERT_EQ(CelsiusFromFahrenheit(reading), floorDivide((reading - 32L) * 5, 9)) << reading;
        const long fahrenheit = floorDivide(9L * reading + 160, 5);
        if (fahrenheit >= -32768 && fahrenheit <= 32767) ASSERT_EQ(FahrenheitFromCelsius(reading).value, fahrenheit);
        else ASSERT_EQ(FahrenheitFromCelsius(reading).value, std::nullopt) << reading;
    }
}

TEST(TemperatureConversion, LaysOutTheQuestionAndTheRedResult) {
    struct Screen {
        testing::Calculator calculator;
        std::string prompt;
    };
    const Screen screens[] = {
        {CelsiusToFahrenheit, "                       Enter degrees Celsius: "},
        {FahrenheitToCelsius, "                       Enter degrees F: "},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.prompt);
        TestConsole t;
        EXPECT_EQ(RunScreen(t, screen.calculator, "20.5\r"), std::nullopt);  // taken as 20
        for (int row : {7, 8, 9, 11}) EXPECT_EQ(t.Row(row), "") << row;
        EXPECT_EQ(t.Row(10), screen.prompt + "20.5");
        EXPECT_EQ(t.Row(12).substr(22, 4), " 20 ");
        EXPECT_EQ(t.At(12, 24).Fg(), Colour::Red);
        EXPECT_EQ(t.Row(22), "                   Press any key to return to menu...");

        TestConsole done;
        EXPECT_EQ(RunScreen(done, screen.calculator, "20\r", "x"), kit::MenuEntry::MenuLines);
    }
}

TEST(CelsiusToFahrenheit, ResultBeyondAWholeNumberIsAnOverflow) {
    for (int celsius : {18187, -18223, 32767, -32768})
        EXPECT_EQ(FahrenheitFromCelsius(celsius).value, std::nullopt) << celsius;
}

TEST(CelsiusToFahrenheit, OverflowShowsTheErrorScreenAndLeavesForTheDayEntry) {
    // The same overflow through the screen, where the real console takes the place of the
    // recording sink.
    testing::ExpectOverflowScreen(CelsiusToFahrenheit, "18187\r");
}

}  // namespace
}  // namespace nimbrel::calc
