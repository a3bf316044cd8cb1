#include "nimbrel-data/calc/calculations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace nimbrel::companion::calc {
namespace {

struct Expected {
    std::string name;
    std::optional<double> program;
    std::optional<double> reference;  // rounded to the figure's decimals
};

double Rounded(const Quantity& q) { return std::round(q.value * std::pow(10, q.decimals)) / std::pow(10, q.decimals); }

void ExpectRows(const Calculation& c, const std::vector<Expected>& rows) {
    ASSERT_EQ(c.refusal, "");
    ASSERT_EQ(c.rows.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(c.rows[i].name, rows[i].name);
        ASSERT_EQ(c.rows[i].program.has_value(), rows[i].program.has_value());
        if (rows[i].program) {
            EXPECT_EQ(Rounded(*c.rows[i].program), *rows[i].program);
        }
        ASSERT_EQ(c.rows[i].reference.has_value(), rows[i].reference.has_value()) << c.rows[i].source;
        if (rows[i].reference) {
            EXPECT_EQ(Rounded(*c.rows[i].reference), *rows[i].reference);
        }
    }
}

TEST(Calculations, TheProgramsWorkedExamplesBesideTheReferences) {
    ExpectRows(WindChill(values::UnitSystem::American, 20, 20), {{"wind chill", -11, 4.2}});
    ExpectRows(Humidity(values::UnitSystem::American, 70, 60, 29.92),
               {{"relative humidity", 55, 55.7}, {"dew point", std::nullopt, 53.4}, {"THI / heat index", 67, 69.3}});
    const Calculation cloud = CloudHeight(values::UnitSystem::American, 70, 60, 29.92);
    ExpectRows(cloud, {{"cloud base", 2273, 3770}, {"dew point", std::nullopt, 53.4}});
    EXPECT_EQ(cloud.notes, std::vector<std::string>{"the program: These are known as Stratus, (or low) clouds."});
    ExpectRows(Convert(values::UnitSystem::Metric, 37), {{"Fahrenheit", 98, 98.6}});
    ExpectRows(Convert(values::UnitSystem::American, 30), {{"Celsius", -2, -1.1}});
    ExpectRows(SnowLevel(values::UnitSystem::American, 40, 1000, std::nullopt),
               {{"snow level above sea level", 2458, std::nullopt}, {"snow level above you", 1458, std::nullopt}});
    ExpectRows(SnowLevel(values::UnitSystem::American, 40, 1000, std::pair{50.0, 45.0}),
               {{"snow level above sea level", 3113, std::nullopt}, {"snow level above you", 2113, std::nullopt}});
    const Calculation fraction = SnowLevel(values::UnitSystem::American, 40, 1000.5, std::nullopt);
    EXPECT_EQ(fraction.rows[0].program->value, 2458.5);
    EXPECT_EQ(fraction.rows[0].program->decimals, 1);
}

// Near 80 F the simple formula's result, averaged with the temperature, decides: below 80 the simple formula
// stands (the NWS gives 80.9 at 79 F and a wet bulb of 77 F, where the regression says 83.1), at 80 or more the
// regression takes over.
TEST(Calculations, TheHeatIndexNear80FTakesTheRegressionOnlyWhenTheAverageReaches80) {
    struct Case {
        int dryF, wetF;
        double heatIndex;
    };
    const Case cases[] = {{79, 77, 80.9}, {78, 78, 80.2}, {81, 55, 79.0}, {82, 50, 78.2},
                          {79, 72, 80.0}, {82, 60, 80.2}, {80, 78, 86.8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dryF) + " F, wet bulb " + std::to_string(c.wetF) + " F");
        const Calculation humidity = Humidity(values::UnitSystem::American, c.dryF, c.wetF, 29.92);
        ASSERT_EQ(humidity.refusal, "");
        ASSERT_TRUE(humidity.rows[2].reference);
        EXPECT_EQ(Rounded(*humidity.rows[2].reference), c.heatIndex);
    }
}

TEST(Calculations, MetricReadingsReachTheProgramAsItsLineEntryTakesThem) {
    const Calculation chill = WindChill(values::UnitSystem::Metric, -5, 20);
    ASSERT_EQ(chill.refusal, "");
    EXPECT_EQ(chill.programInputs[0].quantity.value, 23);  // -5 C
    EXPECT_EQ(chill.programInputs[1].quantity.value, 12);  // 12.4 mph, rounded
    EXPECT_EQ(chill.rows[0].program->unit, "°C");
    // The reference agrees with the index's own metric form (whose constants are rounded otherwise).
    const double v = std::pow(20, 0.16);
    EXPECT_NEAR(chill.rows[0].reference->value, 13.12 + 0.6215 * -5 - 11.37 * v + 0.3965 * -5 * v, 0.05);

    // 21 and 15.6 C are 69.8 and 60.08 F: the program takes 70 and 60.
    const Calculation cloud = CloudHeight(values::UnitSystem::Metric, 21, 15.6, 1013.25);
    ASSERT_EQ(cloud.refusal, "");
    EXPECT_EQ(cloud.programInputs[0].quantity.value, 70);
    EXPECT_EQ(cloud.programInputs[1].quantity.value, 60);
    EXPECT_EQ(cloud.rows[0].program->unit, "m");
    EXPECT_NEAR(cloud.rows[0].program->value, 2273 * 0.3048, 1e-9);

    // Halves go to the even whole number, as the line entry rounds them.
    EXPECT_EQ(Convert(values::UnitSystem::American, 20.5).programInputs[0].quantity.value, 20);
    EXPECT_EQ(Convert(values::UnitSystem::American, 21.5).programInputs[0].quantity.value, 22);
}

TEST(Calculations, RefuseWhatTheScreensRefuseAndWhatOverflows) {
    struct Case {
        const char* what;
        Calculation calculation;
        std::string refusal;
    };
    const std::string range = "the air temperature must lie between 33 and 120 °F (0.6 to 48.9 °C)";
    const std::string above = "the wet bulb cannot read higher than the air temperature";
    const std::string freezing = "the wet bulb must read above freezing, 33 °F (0.6 °C) or more";
    const Case cases[] = {
        {"humidity 32 F", Humidity(values::UnitSystem::American, 32, 30, 29.92), range},
        {"humidity 121 F", Humidity(values::UnitSystem::American, 121, 60, 29.92), range},
        {"humidity 32.5 F rounds to 32", Humidity(values::UnitSystem::American, 32.5, 32, 29.92), range},
        {"the wet bulb above the air, before freezing", Humidity(values::UnitSystem::American, 40, 41, 29.92), above},
        {"humidity freezing wet bulb", Humidity(values::UnitSystem::American, 40, 32, 29.92), freezing},
        {"cloud height freezing wet bulb", CloudHeight(values::UnitSystem::Metric, 10, -1, 1013.25), freezing},
        {"no pressure", Humidity(values::UnitSystem::Metric, 20, 15, 0),
         "the pressure must lie between 300 and 1100 hPa (8.86 to 32.48 inHg)"},
        {"not a number", Humidity(values::UnitSystem::American, NAN, 60, 29.92),
         "the air temperature must be a number"},
        {"infinite wind", WindChill(values::UnitSystem::American, 20, INFINITY), "the wind speed must be a number"},
        {"a temperature beyond 16 bits", WindChill(values::UnitSystem::American, 40000, 10),
         "the air temperature must lie within -32768 to 32767 when rounded to a whole number, as the program "
         "takes it"},
        {"a cooling power beyond 16 bits", WindChill(values::UnitSystem::American, -3000, 20),
         "the program's computation overflows at these readings (its error 6: the cooling power of the wind does "
         "not fit a 16-bit whole number)"},
        {"18187 C", Convert(values::UnitSystem::Metric, 18187),
         "the program's result overflows (its error 6): it writes whole degrees F from -32768 to 32767"},
        {"snow at 32 F", SnowLevel(values::UnitSystem::American, 32, 1000, std::nullopt),
         "the average temperature must be above 32 °F (0 °C)"},
        {"snow with the wet bulb a tenth above",
         SnowLevel(values::UnitSystem::American, 40, 1000, std::pair{50.0, 50.1}),
         "the wet bulb cannot read higher than the dry bulb"},
        {"snow beyond single precision", SnowLevel(values::UnitSystem::American, 1e39, 0, std::nullopt),
         "a reading lies beyond the program's real numbers"},
        {"snow level beyond single precision", SnowLevel(values::UnitSystem::American, 1e38, 0, std::nullopt),
         "the program's computation overflows its real numbers at these readings (its error 6)"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.calculation.refusal, c.refusal) << c.what;

    // Just inside.
    EXPECT_EQ(Humidity(values::UnitSystem::American, 33, 33, 29.92).refusal, "");
    EXPECT_EQ(Humidity(values::UnitSystem::American, 120, 33, 29.92).refusal, "");
    EXPECT_EQ(Convert(values::UnitSystem::Metric, 18186).rows[0].program->value, 32766);
    EXPECT_EQ(SnowLevel(values::UnitSystem::American, 40, 1000, std::pair{50.0, 50.0}).refusal, "");
    EXPECT_EQ(SnowLevel(values::UnitSystem::American, 32.1, 0, std::nullopt).rows[1].program->value, 18);
}

TEST(Calculations, SayWhereAReferenceIsUndefinedAndWhatTheProgramRemarks) {
    const Calculation warm = WindChill(values::UnitSystem::American, 92, 2);
    ASSERT_EQ(warm.refusal, "");
    EXPECT_EQ(warm.rows[0].program->value, 92);
    EXPECT_FALSE(warm.rows[0].reference);
    EXPECT_EQ(warm.rows[0].source, "undefined above 50 °F (10 °C) and at 3 mph (4.8 km/h) or less");
    EXPECT_EQ(warm.notes,
              (std::vector<std::string>{"the program counts a wind below 3 mph as 3 mph",
                                        "the program's own result is meaningless above 91.4 °F, as its screen says"}));
    EXPECT_TRUE(WindChill(values::UnitSystem::American, 91, 10).notes.empty());

    // 120 F and a wet bulb of 33 F: the program still gives 17 %, the psychrometric equation leaves no vapour.
    const Calculation dry = Humidity(values::UnitSystem::American, 120, 33, 29.92);
    ExpectRows(dry, {{"relative humidity", 17, std::nullopt},
                     {"dew point", std::nullopt, std::nullopt},
                     {"THI / heat index", 76, std::nullopt}});
    const Calculation fog = CloudHeight(values::UnitSystem::American, 50, 50, 29.92);
    ExpectRows(fog, {{"cloud base", 0, 0}, {"dew point", std::nullopt, 50}});
    EXPECT_EQ(fog.notes, std::vector<std::string>{"the program: You are in fog, have fun getting to work or school!"});
}

}  // namespace
}  // namespace nimbrel::companion::calc
