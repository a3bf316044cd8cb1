#include "forecast/rules/barometer.h"

#include <gtest/gtest.h>

#include "console/number_format.h"

namespace nimbrel::forecast {
namespace {

TEST(Conversion, InchesToMillibarsRoundsHalvesToEven) {
    struct Case {
        double inches;
        int16_t mb;
    };
    const Case cases[] = {{30.00, 1016}, {29.92, 1013}, {27, 914}, {34, 1151}, {30.20, 1023}, {30.5, 1033}};
    for (const Case& c : cases) EXPECT_EQ(MillibarsFromInches(c.inches), c.mb) << c.inches;
}

TEST(Conversion, MillibarsToInchesThroughTheTemplate) {
    struct Case {
        int16_t mb;
        const char* shown;
    };
    const Case cases[] = {{1013, "29.91"}, {800, "23.62"}, {1150, "33.96"}, {1016, "30.00"}};
    for (const Case& c : cases) {
        Observation obs;
        obs.pressureMb = c.mb;
        ConvertBarometer(obs, values::UnitSystem::Metric);
        EXPECT_EQ(console::TemplateNumber("##.##", obs.pressureInHg), c.shown) << c.mb;
    }
}

}  // namespace
}  // namespace nimbrel::forecast
