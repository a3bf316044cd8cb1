#include "nimbrel-data/climate/thresholds.h"

#include <gtest/gtest.h>

namespace nimbrel::companion::climate {
namespace {

constexpr UnitSystem kAmerican = UnitSystem::American;
constexpr UnitSystem kMetric = UnitSystem::Metric;

TEST(ClimateThresholds, AmountsCompareAtTheirEntryPrecision) {
    struct Case {
        double amount, threshold;
        UnitSystem units;
        bool atLeast;
    };
    const Case cases[] = {
        {static_cast<double>(0.01f), 0.01, kAmerican, true},  // a float a hair below 0.01 is 0.01
        {0.0049, 0.01, kAmerican, false},                     // rounds to 0.00
        {0.0051, 0.01, kAmerican, true},                      // rounds to 0.01
        {static_cast<double>(0.1f), 0.10, kAmerican, true},
        {0.099, 0.10, kAmerican, true},
        {0.094, 0.10, kAmerican, false},
        {static_cast<double>(0.3f), 0.3, kMetric, true},
        {0.2, 0.3, kMetric, false},
        {0.254, 0.3, kMetric, true},  // 0.01 in shown in millimetres reads 0.3
        {29.96, 30, kMetric, true},
        {29.94, 30, kMetric, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AmountAtLeast(c.amount, c.threshold, c.units), c.atLeast) << c.amount << " against " << c.threshold;
}

TEST(ClimateThresholds, TemperaturesCompareInWholeDegrees) {
    EXPECT_TRUE(WholeAtMost(32.4, 32));
    EXPECT_FALSE(WholeAtMost(32.6, 32));
    EXPECT_TRUE(WholeAtMost(-0.4, 0));    // 31.3 F in Celsius
    EXPECT_TRUE(WholeAtLeast(89.6, 90));  // 32 C in Fahrenheit
    EXPECT_FALSE(WholeAtLeast(89.4, 90));
}

TEST(ClimateThresholds, DryAndWetDays) {
    struct Case {
        double amount;
        UnitSystem units;
        bool dry, wet;
    };
    const Case cases[] = {
        {0, kAmerican, true, false},     {-1, kAmerican, true, false},   {0.004, kAmerican, true, false},
        {0.005, kAmerican, false, true}, {0.01, kAmerican, false, true}, {0.1, kMetric, false, false},
        {0.2, kMetric, false, false},    {0.3, kMetric, false, true},    {0.04, kMetric, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DryDay(c.amount, c.units), c.dry) << c.amount;
        EXPECT_EQ(WetDay(c.amount, c.units), c.wet) << c.amount;
    }
}

}  // namespace
}  // namespace nimbrel::companion::climate
