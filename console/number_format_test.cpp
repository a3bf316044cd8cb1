#include "console/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nimbrel::console {
namespace {

TEST(PlainNumber, WholeNumbersHaveSignPositionAndTrailingBlank) {
    EXPECT_EQ(PlainNumber(5L), " 5 ");
    EXPECT_EQ(PlainNumber(-12L), "-12 ");
    EXPECT_EQ(PlainNumber(0L), " 0 ");
    EXPECT_EQ(PlainNumber(-32768L), "-32768 ");
    // The extremes of the type: the most negative one has no positive counterpart of its own.
    EXPECT_EQ(PlainNumber(std::numeric_limits<long>::min()), "-9223372036854775808 ");
    EXPECT_EQ(PlainNumber(std::numeric_limits<long>::max()), " 9223372036854775807 ");
}

TEST(PlainNumber, RealsUseShortestFormWithinTheirDigits) {
    struct Case {
        double value;
        bool single;
        const char* text;
    };
    const Case cases[] = {
        {0.5, true, " .5 "},
        {-0.5, true, "-.5 "},
        {2273, true, " 2273 "},
        {2458.5, true, " 2458.5 "},
        {0.1, true, " .1 "},
        {1.0 / 3, true, " .3333333 "},
        {1.0 / 3, false, " .3333333333333333 "},
        {29.92, true, " 29.92 "},
        {-3, true, "-3 "},
        {0, true, " 0 "},
        {100, false, " 100 "},
    };
    for (const Case& c : cases) {
        std::string text = c.single ? PlainNumber(static_cast<float>(c.value)) : PlainNumber(c.value);
        EXPECT_EQ(text, c.text) << c.value;
    }
}

TEST(TemplateNumber, RoundsAlignsAndMarksOverflow) {
    struct Case {
        const char* tpl;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {"##.##", 29.995, "30.00"},
        {"##.##", 100, "%100.00"},
        {"##.##", 123.4, "%123.40"},
        {"##.##", 2.345, " 2.35"},
        {"##.##", 0.125, " 0.13"},
        {"##.##", 0.5, " 0.50"},
        {"##.##", -1.5, "-1.50"},
        {"##", 7, " 7"},
        {"###", -12, "-12"},
        {"####", 2273.4, "2273"},
        {"##", 123, "%123"},
        {" ## ", 5.5, "  6 "},
        {"##.##", 29.91, "29.91"},
        {"##.##", -0.001, " 0.00"},
        {"##", -5, "-5"},
    };
    for (const Case& c : cases) EXPECT_EQ(TemplateNumber(c.tpl, c.value), c.text) << c.tpl << " " << c.value;
}

TEST(TemplateNumber, ValuesThatAreNotNumbersStandInTheField) {
    EXPECT_EQ(TemplateNumber("  ##.## ", std::nan("")), "  %NaN ");
    EXPECT_EQ(TemplateNumber("####", HUGE_VAL), "%Inf");
    EXPECT_EQ(TemplateNumber("####", -HUGE_VAL), "%-Inf");
}

TEST(TemplateNumber, SinglePrecisionValueRoundsOnItsOwnDigits) {
    EXPECT_EQ(TemplateNumber("##.##", static_cast<double>(29.995f), 7), "30.00");
    EXPECT_EQ(TemplateNumber("##.##", static_cast<double>(2.345f), 7), " 2.35");
}

TEST(Rounding, HalvesToEvenAndWholePartRoundsDown) {
    struct Case {
        double value;
        double even;
        double whole;
    };
    const Case cases[] = {{0.5, 0, 0}, {1.5, 2, 1},    {28.5, 28, 28}, {-2.5, -2, -3},
                          {2.7, 3, 2}, {-2.3, -2, -3}, {12.5, 12, 12}, {13.5, 14, 13}};
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.value), c.even) << c.value;
        EXPECT_EQ(WholePart(c.value), c.whole) << c.value;
    }
}

}  // namespace
}  // namespace nimbrel::console
