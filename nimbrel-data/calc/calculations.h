#pragma once
// The program's five calculators run without their screens, each result set beside today's reference formula.
// The program works in whole degrees F (and whole mph, feet): readings in other units are converted, and whole
// numbers rounded, as its line entry would; what its screens refuse is refused here, with the reason.
#include <optional>
#include <string>
#include <utility>  // std::pair
#include <vector>

#include "values/unit_system.h"

// The readings and results are in the units of a unit system: American F, mph, feet, inches of mercury; Metric C,
// km/h, metres, hPa.
namespace nimbrel::companion::calc {

struct Quantity {
    double value = 0;
    int decimals = 0;  // as it is written; below 0: in the shortest form that reads back the same
    std::string unit;  // "°F", "%", "ft"; empty for an index
};

struct Reading {
    std::string key;    // its name in JSON: "wetBulb"
    std::string label;  // its name in text: "wet bulb"
    Quantity quantity;
};

struct Row {
    std::string name;
    std::optional<Quantity> program;    // the program's value, when it gives one
    std::optional<Quantity> reference;  // today's formula, when it is defined for the readings
    std::string source;                 // the reference's source, or why it is not defined
};

struct Calculation {
    std::string calculator;              // as on the command line: "wind-chill"
    std::vector<Reading> inputs;         // as given
    std::vector<Reading> programInputs;  // as the program takes them
    std::vector<Row> rows;
    std::vector<std::string> notes;  // the program's own remarks on its result
    std::string refusal;             // not empty: why the readings are refused; then nothing else counts
};

// Wind chill from the air temperature and the wind speed.
Calculation WindChill(values::UnitSystem units, double temp, double wind);
// Relative humidity and THI from the dry and wet bulb (dew point and heat index beside them); the pressure, in
// the units' own measure, only enters the reference.
Calculation Humidity(values::UnitSystem units, double temp, double wetBulb, double pressure);
// The cloud base from the dry and wet bulb.
Calculation CloudHeight(values::UnitSystem units, double temp, double wetBulb, double pressure);
// Fahrenheit to Celsius (American: `temp` is in F), or Celsius to Fahrenheit (Metric: `temp` is in C).
Calculation Convert(values::UnitSystem units, double temp);
// The snow level from the day's average temperature and the user's elevation; with `bulbs` (dry, wet) the snow
// level lies above the clouds.
Calculation SnowLevel(values::UnitSystem units, double average, double elevation,
                      std::optional<std::pair<double, double>> bulbs);

// The standard pressure in the units' own measure.
double StandardPressure(values::UnitSystem units);

}  // namespace nimbrel::companion::calc
