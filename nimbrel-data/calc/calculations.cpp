#include "nimbrel-data/calc/calculations.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>

#include "calc/formulas/cloud_height.h"
#include "calc/formulas/conversion.h"
#include "calc/formulas/psychrometer.h"
#include "calc/formulas/relative_humidity.h"
#include "calc/formulas/snow_elevation.h"
#include "calc/formulas/wind_chill.h"
#include "console/failure.h"
#include "nimbrel-data/calc/reference_formulas.h"
#include "values/conversions.h"

namespace nimbrel::companion::calc {

namespace {

bool Metric(values::UnitSystem units) { return units == values::UnitSystem::Metric; }

double ToFahrenheit(values::UnitSystem units, double temp) {
    return Metric(units) ? values::FahrenheitFromCelsius(temp) : temp;
}

Quantity Given(double value, const char* american, const char* metric, values::UnitSystem units) {
    return {value, -1, Metric(units) ? metric : american};
}
Quantity GivenTemperature(values::UnitSystem units, double value) { return Given(value, "°F", "°C", units); }

// A temperature known in F, written in the units: whole F as `americanDecimals` says, C with one decimal.
Quantity Temperature(values::UnitSystem units, double fahrenheit, int americanDecimals) {
    if (Metric(units)) return {values::CelsiusFromFahrenheit(fahrenheit), 1, "°C"};
    return {fahrenheit, americanDecimals, "°F"};
}

Quantity Height(values::UnitSystem units, double feet, int americanDecimals = 0) {
    if (Metric(units)) return {feet * values::kMetresPerFoot, 0, "m"};
    return {feet, americanDecimals, "ft"};
}

Quantity WholeFahrenheit(int value) { return {static_cast<double>(value), 0, "°F"}; }

Calculation Refused(std::string calculator, std::string why) {
    Calculation refused;
    refused.calculator = std::move(calculator);
    refused.refusal = std::move(why);
    return refused;
}

// Why a reading is refused before any computation: it is not a finite number. Empty when all are.
std::string NotFinite(std::initializer_list<std::pair<const char*, double>> readings) {
    for (const auto& [name, value] : readings) {
        if (!std::isfinite(value)) return std::string(name) + " must be a number";
    }
    return {};
}

// The whole number the program's line entry stores for `value` (nearest, halves to even), if it fits 16 bits.
std::optional<int> ProgramWhole(double value) {
    const double whole = std::nearbyint(value);
    if (!(whole >= -32768 && whole <= 32767)) return std::nullopt;
    return static_cast<int>(whole);
}

constexpr const char* kWholeRange =
    " must lie within -32768 to 32767 when rounded to a whole number, as the program "
    "takes it";

// The number of the program's error for an overflow, as its error screen shows it.
std::string OverflowError() { return std::to_string(console::Number(console::FailureCode::Overflow)); }

// The checks of the psychrometer screens (relative humidity, cloud height), with the readings in whole F.
std::string PsychrometerRefusal(int dryF, int wetF) {
    switch (nimbrel::calc::CheckPsychrometer(dryF, wetF)) {
        case nimbrel::calc::PsychrometerCheck::AirOutOfRange:
            return "the air temperature must lie between 33 and 120 °F (0.6 to 48.9 °C)";
        case nimbrel::calc::PsychrometerCheck::WetAboveAir:
            return "the wet bulb cannot read higher than the air temperature";
        case nimbrel::calc::PsychrometerCheck::WetFreezing:
            return "the wet bulb must read above freezing, 33 °F (0.6 °C) or more";
        case nimbrel::calc::PsychrometerCheck::Accepted: break;
    }
    return {};
}

struct Psychrometer {
    Calculation calculation;          // its inputs filled in, or its refusal
    int dryF = 0, wetF = 0;           // as the program takes them
    std::optional<double> vapourHpa;  // by the psychrometric equation; nothing when it leaves no vapour
};

// Reads and checks the dry and wet bulb and the pressure as both psychrometer calculators do.
Psychrometer ReadPsychrometer(const char* calculator, values::UnitSystem units, double temp, double wetBulb,
                              double pressure) {
    Psychrometer p;
    Calculation& c = p.calculation;
    c.calculator = calculator;
    const auto refuse = [&](std::string why) {
        c.refusal = std::move(why);
        return p;
    };
    if (std::string why =
            NotFinite({{"the air temperature", temp}, {"the wet bulb", wetBulb}, {"the pressure", pressure}});
        !why.empty()) {
        return refuse(why);
    }
    const double hPa = Metric(units) ? pressure : pressure * values::kHectopascalsPerInchOfMercury;
    if (!(hPa >= 300 && hPa <= 1100)) {
        return refuse("the pressure must lie between 300 and 1100 hPa (8.86 to 32.48 inHg)");
    }
    const double dryF = ToFahrenheit(units, temp), wetF = ToFahrenheit(units, wetBulb);
    const std::optional<int> dry = ProgramWhole(dryF), wet = ProgramWhole(wetF);
    if (!dry) return refuse(std::string("the air temperature") + kWholeRange);
    if (!wet) return refuse(std::string("the wet bulb") + kWholeRange);
    if (std::string why = PsychrometerRefusal(*dry, *wet); !why.empty()) return refuse(why);
    p.dryF = *dry;
    p.wetF = *wet;

    c.inputs = {{"temperature", "air", GivenTemperature(units, temp)},
                {"wetBulb", "wet bulb", GivenTemperature(units, wetBulb)},
                {"pressure", "pressure", Given(pressure, "inHg", "hPa", units)}};
    c.programInputs = {{"temperature", "air", WholeFahrenheit(*dry)}, {"wetBulb", "wet bulb", WholeFahrenheit(*wet)}};
    const double vapour =
        PsychrometricVapourPressure(values::CelsiusFromFahrenheit(dryF), values::CelsiusFromFahrenheit(wetF), hPa);
    if (vapour > 0) p.vapourHpa = vapour;
    return p;
}

constexpr const char* kNoVapour = "undefined: the psychrometric equation leaves no vapour at this depression";

// The dew point in F by the reference formulas, when there is vapour.
std::optional<double> DewPointF(const Psychrometer& p) {
    if (!p.vapourHpa) return std::nullopt;
    return values::FahrenheitFromCelsius(DewPointFromVapourPressure(*p.vapourHpa));
}

Row DewPointRow(values::UnitSystem units, const Psychrometer& p) {
    Row row{"dew point", std::nullopt, std::nullopt, kNoVapour};
    if (const std::optional<double> dewPoint = DewPointF(p)) {
        row.reference = Temperature(units, *dewPoint, 1);
        row.source = "Magnus form solved for the dew point";
    }
    return row;
}

}  // namespace

double StandardPressure(values::UnitSystem units) {
    return Metric(units) ? kStandardPressureHpa : 29.92;  // inches of mercury
}

Calculation WindChill(values::UnitSystem units, double temp, double wind) {
    const char* name = "wind-chill";
    if (std::string why = NotFinite({{"the air temperature", temp}, {"the wind speed", wind}}); !why.empty()) {
        return Refused(name, why);
    }
    const double tempF = ToFahrenheit(units, temp);
    const double mph = Metric(units) ? wind / values::kKilometresPerMile : wind;
    const std::optional<int> wholeF = ProgramWhole(tempF), wholeMph = ProgramWhole(mph);
    if (!wholeF) return Refused(name, std::string("the air temperature") + kWholeRange);
    if (!wholeMph) return Refused(name, std::string("the wind speed") + kWholeRange);

    const std::optional<int16_t> factor = nimbrel::calc::WindChillFactor(*wholeF, *wholeMph).value;
    if (!factor) {
        return Refused(name, "the program's computation overflows at these readings (its error " + OverflowError() +
                                 ": the cooling power of the wind does not fit "
                                 "a 16-bit whole number)");
    }
    Calculation c;
    c.calculator = name;
    c.inputs = {{"temperature", "air", GivenTemperature(units, temp)},
                {"wind", "wind", Given(wind, "mph", "km/h", units)}};
    c.programInputs = {{"temperature", "air", WholeFahrenheit(*wholeF)},
                       {"wind", "wind", {static_cast<double>(*wholeMph), 0, "mph"}}};
    Row row{"wind chill", Temperature(units, *factor, 0), std::nullopt,
            "undefined above 50 °F (10 °C) and at 3 mph (4.8 km/h) or less"};
    if (const std::optional<double> index = WindChillIndex(tempF, mph)) {
        row.reference = Temperature(units, *index, 1);
        row.source = std::string(kWindChillSource);
    }
    c.rows.push_back(row);
    if (*wholeMph < 3) c.notes.push_back("the program counts a wind below 3 mph as 3 mph");
    if (*wholeF > 91.4) c.notes.push_back("the program's own result is meaningless above 91.4 °F, as its screen says");
    return c;
}

Calculation Humidity(values::UnitSystem units, double temp, double wetBulb, double pressure) {
    Psychrometer p = ReadPsychrometer("humidity", units, temp, wetBulb, pressure);
    Calculation& c = p.calculation;
    if (!c.refusal.empty()) return c;

    const double humidity = nimbrel::calc::HumidityPercent(p.dryF, p.wetF);
    const double thi = nimbrel::calc::TemperatureHumidityIndex(p.dryF, p.wetF);
    Row rh{"relative humidity", Quantity{humidity, 0, "%"}, std::nullopt, kNoVapour};
    Row heat{"THI / heat index", Quantity{thi, 0, ""}, std::nullopt, kNoVapour};
    if (p.vapourHpa) {
        const double tempF = ToFahrenheit(units, temp);
        const double referenceHumidity =
            *p.vapourHpa / SaturationVapourPressure(values::CelsiusFromFahrenheit(tempF)) * 100;
        rh.reference = Quantity{referenceHumidity, 1, "%"};
        rh.source = std::string(kPsychrometerSource);
        heat.reference = Temperature(units, HeatIndex(tempF, referenceHumidity), 1);
        heat.source = std::string(kHeatIndexSource);
    }
    c.rows = {rh, DewPointRow(units, p), heat};
    return c;
}

Calculation CloudHeight(values::UnitSystem units, double temp, double wetBulb, double pressure) {
    Psychrometer p = ReadPsychrometer("cloud-height", units, temp, wetBulb, pressure);
    Calculation& c = p.calculation;
    if (!c.refusal.empty()) return c;

    const int feet = nimbrel::calc::CloudBaseFeet(p.dryF - p.wetF);
    Row base{"cloud base", Height(units, feet), std::nullopt, kNoVapour};
    if (const std::optional<double> dewPoint = DewPointF(p)) {
        base.reference = Height(units, CloudBaseFromSpread(ToFahrenheit(units, temp) - *dewPoint));
        base.source = std::string(kCloudBaseSource);
    }
    c.rows = {base, DewPointRow(units, p)};
    if (std::string family(nimbrel::calc::CloudFamilyLine(feet)); !family.empty()) {
        c.notes.push_back("the program: " + family.substr(family.find_first_not_of(' ')));
    }
    return c;
}

Calculation Convert(values::UnitSystem units, double temp) {
    const char* name = "convert";
    if (std::string why = NotFinite({{"the temperature", temp}}); !why.empty()) return Refused(name, why);
    const std::optional<int> whole = ProgramWhole(temp);
    if (!whole) return Refused(name, std::string("the temperature") + kWholeRange);
    Calculation c;
    c.calculator = name;
    c.inputs = {{"temperature", "temperature", GivenTemperature(units, temp)}};
    c.programInputs = {{"temperature", "temperature", {static_cast<double>(*whole), 0, Metric(units) ? "°C" : "°F"}}};
    if (Metric(units)) {
        const std::optional<int16_t> fahrenheit = nimbrel::calc::FahrenheitFromCelsius(*whole).value;
        if (!fahrenheit) {
            return Refused(name, "the program's result overflows (its error " + OverflowError() +
                                     "): it writes whole degrees F from -32768 to 32767");
        }
        c.rows.push_back({"Fahrenheit", Quantity{static_cast<double>(*fahrenheit), 0, "°F"},
                          Quantity{values::FahrenheitFromCelsius(temp), 1, "°F"}, "exact: C x 9 / 5 + 32"});
    } else {
        const double celsius = nimbrel::calc::CelsiusFromFahrenheit(*whole);
        c.rows.push_back({"Celsius", Quantity{celsius, 0, "°C"}, Quantity{values::CelsiusFromFahrenheit(temp), 1, "°C"},
                          "exact: (F - 32) x 5 / 9"});
    }
    c.notes.push_back("the program rounds its result down to a whole degree");
    return c;
}

Calculation SnowLevel(values::UnitSystem units, double average, double elevation,
                      std::optional<std::pair<double, double>> bulbs) {
    const char* name = "snow-level";
    const double dry = bulbs ? bulbs->first : 0, wet = bulbs ? bulbs->second : 0;
    if (std::string why = NotFinite({{"the average temperature", average},
                                     {"the elevation", elevation},
                                     {"the dry bulb", dry},
                                     {"the wet bulb", wet}});
        !why.empty()) {
        return Refused(name, why);
    }
    const double averageF = ToFahrenheit(units, average);
    const double feet = Metric(units) ? elevation / values::kMetresPerFoot : elevation;
    const double dryF = ToFahrenheit(units, dry), wetF = ToFahrenheit(units, wet);
    for (double reading : {averageF, feet, dryF, wetF}) {
        if (std::abs(reading) > FLT_MAX) return Refused(name, "a reading lies beyond the program's real numbers");
    }
    if (!(static_cast<float>(averageF) > 32)) {
        return Refused(name, "the average temperature must be above 32 °F (0 °C)");
    }
    if (bulbs && static_cast<float>(wetF) > static_cast<float>(dryF)) {
        return Refused(name, "the wet bulb cannot read higher than the dry bulb");
    }

    const float rate = bulbs ? nimbrel::calc::kLapseAboveClouds : nimbrel::calc::kLapseBelowClouds;
    const std::optional<nimbrel::calc::SnowLevels> checked =
        nimbrel::calc::SnowLevel(static_cast<float>(averageF), static_cast<float>(feet), rate).value;
    if (!checked) {
        return Refused(name, "the program's computation overflows its real numbers at these readings (its error " +
                                 OverflowError() + ")");
    }
    const nimbrel::calc::SnowLevels& levels = *checked;
    Calculation c;
    c.calculator = name;
    c.inputs = {{"averageTemperature", "average", GivenTemperature(units, average)},
                {"elevation", "elevation", Given(elevation, "ft", "m", units)}};
    if (bulbs) {
        c.inputs.push_back({"dryBulb", "dry bulb", GivenTemperature(units, dry)});
        c.inputs.push_back({"wetBulb", "wet bulb", GivenTemperature(units, wet)});
    }
    const int decimals = Metric(units) ? 1 : -1;  // converted from metric readings, or as given
    c.programInputs = {{"averageTemperature", "average", {averageF, decimals, "°F"}},
                       {"elevation", "elevation", {feet, decimals, "ft"}}};
    const bool fraction = levels.aboveSeaLevel != std::floor(levels.aboveSeaLevel);
    c.rows = {{"snow level above sea level", Height(units, levels.aboveSeaLevel, fraction ? 1 : 0), std::nullopt, ""},
              {"snow level above you", Height(units, levels.aboveUser), std::nullopt, ""}};
    c.notes.push_back(std::string("the program's lapse rate: ") + (bulbs ? "3.786" : "5.487") +
                      " °F per 1000 ft, the snow level " + (bulbs ? "above" : "below") + " the clouds");
    return c;
}

}  // namespace nimbrel::companion::calc
