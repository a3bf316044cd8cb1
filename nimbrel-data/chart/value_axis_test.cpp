#include "nimbrel-data/chart/value_axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace nimbrel::chart {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ValueAxis, CoversTheValuesInWholeSteps) {
    struct Case {
        std::string name;
        std::vector<double> values;
        int steps;
        bool fromZero;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"temperatures", {19, 51, 33}, 5, false, {"10", "20", "30", "40", "50", "60"}},
        {"a barometer in inches", {29.58, 30.20}, 3, false, {"29.5", "30.0", "30.5"}},
        {"rain from zero", {0.02, 1.10}, 3, true, {"0.0", "0.5", "1.0", "1.5"}},
        {"below zero", {-12, 3}, 3, false, {"-15", "-10", "-5", "0", "5"}},
        {"no values", {}, 4, false, {"0.0", "0.5", "1.0"}},
        {"only NaN and infinities", {kNaN, kInf, -kInf}, 4, true, {"0.0", "0.5", "1.0"}},
        {"NaN and infinities left out", {kNaN, kInf, 20, 30}, 2, false, {"20", "25", "30"}},
        {"a constant value", {50, 50, 50}, 4, false, {"49.0", "49.5", "50.0", "50.5", "51.0"}},
        {"a constant millibar value", {1013, 1013}, 2, false, {"1000", "1020", "1040"}},
        {"no rain at all", {0, 0}, 2, true, {"0.0", "0.5", "1.0"}},
        {"huge values", {-3.4e38, 3.4e38}, 4, false, {"-4e+38", "-2e+38", "0", "2e+38", "4e+38"}},
        {"the largest doubles", {-1.7e308, 1.7e308}, 4, false, {"-1.7e+308", "1.7e+308"}},
        {"no steps asked for", {0, 10}, 0, false, {"0", "10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValueAxis axis = MakeValueAxis(c.values, c.steps, c.fromZero);
        std::vector<std::string> labels;
        for (double tick : axis.ticks) labels.push_back(TickLabel(axis, tick));
        EXPECT_EQ(labels, c.labels);
        EXPECT_LT(axis.low, axis.high);
        EXPECT_EQ(axis.ticks.front(), axis.low);
        EXPECT_EQ(axis.ticks.back(), axis.high);
        for (double v : c.values) EXPECT_TRUE(!std::isfinite(v) || (axis.low <= v && v <= axis.high)) << v;
    }
}

TEST(ValueAxis, PlacesValuesBetweenItsEnds) {
    ValueAxis axis = MakeValueAxis(std::vector<double>{10, 60}, 5, false);
    EXPECT_EQ(axis.Fraction(10), 0);
    EXPECT_EQ(axis.Fraction(35), 0.5);
    EXPECT_EQ(axis.Fraction(60), 1);
    EXPECT_EQ(axis.Fraction(-1e300), 0);
    EXPECT_EQ(axis.Fraction(1e300), 1);
    EXPECT_EQ(axis.Fraction(kNaN), 0);
    ValueAxis widest = MakeValueAxis(std::vector<double>{-1.7e308, 1.7e308}, 4, false);
    EXPECT_EQ(widest.Fraction(0), 0.5);  // no overflow to infinity on the way
}

}  // namespace
}  // namespace nimbrel::chart
