#include "nimbrel-data/calc/reference_formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace nimbrel::companion::calc {
namespace {

TEST(ReferenceFormulas, WindChillMatchesTheNwsTable) {
    struct Cell {
        int tempF, mph, chill;
    };
    const Cell table[] = {{20, 20, 4}, {40, 5, 36}, {0, 15, -19}, {30, 10, 21}, {-10, 25, -37}, {-45, 60, -98}};
    for (const Cell& c : table) {
        const std::optional<double> chill = WindChillIndex(c.tempF, c.mph);
        ASSERT_TRUE(chill) << c.tempF << " F, " << c.mph << " mph";
        EXPECT_EQ(std::lround(*chill), c.chill) << c.tempF << " F, " << c.mph << " mph";
    }
    // Defined at 50 F and below, with a wind above 3 mph.
    EXPECT_TRUE(WindChillIndex(50, 3.1));
    EXPECT_FALSE(WindChillIndex(50.1, 10));
    EXPECT_FALSE(WindChillIndex(20, 3));
    EXPECT_FALSE(WindChillIndex(20, 0));
}

TEST(ReferenceFormulas, WetBulbByStullsFitAgreesWithThePsychrometricEquation) {
    EXPECT_NEAR(WetBulbStull(20, 50), 13.7, 0.05);  // Stull's own example
    // The wet bulb at which the psychrometric equation gives the air's vapour pressure, found by halving.
    auto psychrometric = [](double celsius, double humidity) {
        const double vapour = SaturationVapourPressure(celsius) * humidity / 100;
        double low = -40, high = celsius;
        for (int i = 0; i < 60; ++i) {
            const double wet = (low + high) / 2;
            (PsychrometricVapourPressure(celsius, wet, kStandardPressureHpa) > vapour ? high : low) = wet;
        }
        return low;
    };
    // Stull gives the fit's error as -1 to +0.65 C.
    const std::pair<double, double> air[] = {{30, 20}, {10, 99}, {0, 60}, {35, 70}, {-10, 80}, {40, 30}};
    for (const auto& [celsius, humidity] : air)
        EXPECT_NEAR(WetBulbStull(celsius, humidity), psychrometric(celsius, humidity), 1.0)
            << celsius << " C, " << humidity << " %";
}

TEST(ReferenceFormulas, HeatIndexMatchesTheNwsTable) {
    struct Cell {
        int tempF, humidity, index;
    };
    // 84/90 and 86/100 take the adjustment for high humidity.
    const Cell table[] = {{90, 50, 95}, {80, 40, 80}, {100, 40, 109}, {110, 40, 136}, {84, 90, 98}, {86, 100, 112}};
    for (const Cell& c : table) {
        EXPECT_EQ(std::lround(HeatIndex(c.tempF, c.humidity)), c.index) << c.tempF << " F, " << c.humidity << " %";
    }
    // Below 80 F the simple formula: the temperature averaged with 61 + 1.2 (T - 68) + 0.094 RH.
    EXPECT_NEAR(HeatIndex(70, 50), 0.5 * (70 + 61 + 1.2 * 2 + 4.7), 1e-9);
}

TEST(ReferenceFormulas, VapourPressureAndDewPointMatchPublishedValues) {
    // Saturation over water, hPa (Smithsonian Meteorological Tables); the Magnus form holds within 0.5 %.
    EXPECT_NEAR(SaturationVapourPressure(0), 6.11, 0.01);
    EXPECT_NEAR(SaturationVapourPressure(20), 23.39, 0.005 * 23.39);
    EXPECT_NEAR(SaturationVapourPressure(30), 42.47, 0.005 * 42.47);
    // 20 C at 50 % has its dew point at 9.3 C.
    EXPECT_NEAR(DewPointFromVapourPressure(0.5 * SaturationVapourPressure(20)), 9.3, 0.05);
    // With no depression the air is saturated; the program's worked example 70/60 F reads 55 %.
    EXPECT_NEAR(PsychrometricVapourPressure(15, 15, kStandardPressureHpa), SaturationVapourPressure(15), 1e-12);
    const double dry = (70 - 32) / 1.8, wet = (60 - 32) / 1.8;
    EXPECT_NEAR(PsychrometricVapourPressure(dry, wet, kStandardPressureHpa) / SaturationVapourPressure(dry), 0.55,
                0.01);
}

TEST(ReferenceFormulas, CloudBaseRisesAbout400FeetForEachDegreeCelsiusOfSpread) {
    EXPECT_NEAR(CloudBaseFromSpread(4.4), 1000, 1e-9);
    EXPECT_NEAR(CloudBaseFromSpread(1.8) * 0.3048, 125, 0.5);
}

}  // namespace
}  // namespace nimbrel::companion::calc
