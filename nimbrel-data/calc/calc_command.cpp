#include "nimbrel-data/calc/calc_command.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "nimbrel-data/calc/calculations.h"
#include "nimbrel-data/common/conventions.h"

namespace nimbrel::companion {

namespace {

using calc::Calculation;
using calc::Quantity;
using nlohmann::ordered_json;

struct CalcOptions {
    std::optional<values::UnitSystem> units;  // American when not given
    bool celsius = false;
    bool json = false;
    double temp = 0, wind = 0, wetBulb = 0, dryBulb = 0, pressure = 0, elevation = 0;
    bool aboveClouds = false;

    values::UnitSystem ChosenUnits() const {
        return celsius ? values::UnitSystem::Metric : units.value_or(values::UnitSystem::American);
    }
};

std::string Text(const Quantity& q) {
    std::string text = q.decimals < 0 ? Shortest(q.value) : Fixed(q.value, q.decimals);
    return q.unit.empty() ? text : text + " " + q.unit;
}

ordered_json Json(const Quantity& q) {
    const double scale = std::pow(10.0, std::max(q.decimals, 0));
    const double value = (q.decimals < 0 ? q.value : std::round(q.value * scale) / scale) + 0.0;  // never -0
    ordered_json json;
    if (value == std::trunc(value) && std::abs(value) < 1e15) {
        json["value"] = static_cast<long long>(value);  // 55, not 55.0
    } else {
        json["value"] = value;
    }
    json["unit"] = q.unit;
    return json;
}

ordered_json Json(const std::vector<calc::Reading>& readings) {
    ordered_json json = ordered_json::object();
    for (const calc::Reading& reading : readings) json[reading.key] = Json(reading.quantity);
    return json;
}

std::string InputList(const std::vector<calc::Reading>& inputs) {
    std::string list;
    for (const calc::Reading& input : inputs) {
        list += (list.empty() ? "" : ", ") + input.label + " " + Text(input.quantity);
    }
    return list;
}

// Whether the program takes any reading otherwise than it was given (rounded, or in other units).
bool ProgramTakesOtherwise(const Calculation& c) {
    for (const calc::Reading& taken : c.programInputs) {
        for (const calc::Reading& given : c.inputs) {
            if (given.key == taken.key && Text(given.quantity) != Text(taken.quantity)) return true;
        }
    }
    return false;
}

void PrintText(std::ostream& output, const Calculation& c) {
    std::string out = c.calculator + ": " + InputList(c.inputs) + "\n";
    if (ProgramTakesOtherwise(c)) out += "the program takes: " + InputList(c.programInputs) + "\n";
    out += Padded("", 28) + Padded("program", 12) + "reference\n";
    for (const calc::Row& row : c.rows) {
        std::string line = Padded(row.name, 28) + Padded(row.program ? Text(*row.program) : "-", 12) +
                           Padded(row.reference        ? Text(*row.reference)
                                  : row.source.empty() ? "-"
                                                       : "undefined",
                                  12) +
                           row.source;
        out += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
    }
    for (const std::string& note : c.notes) out += "note: " + note + "\n";
    output << out;
}

void PrintJson(std::ostream& output, const Calculation& c, values::UnitSystem units) {
    ordered_json json;
    json["calculator"] = c.calculator;
    json["units"] = values::UnitName(units);
    json["inputs"] = Json(c.inputs);
    json["programInputs"] = Json(c.programInputs);
    json["results"] = ordered_json::array();
    for (const calc::Row& row : c.rows) {
        ordered_json result;
        result["name"] = row.name;
        result["program"] = row.program ? Json(*row.program) : ordered_json(nullptr);
        result["reference"] = row.reference ? Json(*row.reference) : ordered_json(nullptr);
        result["source"] = row.source;
        json["results"].push_back(result);
    }
    json["notes"] = c.notes;
    output << json.dump(2) << "\n";
}

int Show(const Calculation& c, const CalcOptions& options, const Streams& io) {
    if (!c.refusal.empty()) {
        Complain(io, "calc " + c.calculator + ": " + c.refusal);
        return kRefused;
    }
    if (options.json) {
        PrintJson(io.out, c, options.ChosenUnits());
    } else {
        PrintText(io.out, c);
    }
    return kSuccess;
}

// A calculator's subcommand with the options every calculator has.
CLI::App* AddCalculator(CLI::App& calc, const char* name, const char* description, CalcOptions& options) {
    CLI::App* sub = calc.add_subcommand(name, description);
    CLI::Option* units =
        AddUnitsOption(*sub, options.units, "american: F, mph, feet, inHg (the default); metric: C, km/h, metres, hPa");
    sub->add_flag("--celsius", options.celsius, "The same as --units metric")->excludes(units);
    sub->add_flag("--json", options.json, "Write JSON instead of text");
    return sub;
}

CLI::Option* AddTemperature(CLI::App* sub, const char* name, double& value, const char* what) {
    return sub->add_option(name, value, std::string(what) + " (F, or C with metric units)")->type_name("DEGREES");
}

// A calculator that reads a sling psychrometer's dry and wet bulb, with the pressure for its reference formula.
void AddPsychrometer(CLI::App& calc, const char* name, const char* description,
                     Calculation (*calculate)(values::UnitSystem, double, double, double)) {
    auto o = std::make_shared<CalcOptions>();
    CLI::App* sub = AddCalculator(calc, name, description, *o);
    AddTemperature(sub, "--temp", o->temp, "Air (dry-bulb) temperature")->required();
    AddTemperature(sub, "--wet-bulb", o->wetBulb, "Wet-bulb temperature")->required();
    CLI::Option* pressure =
        sub->add_option("--pressure", o->pressure,
                        "Air pressure for the reference formula, inHg or hPa (default: 29.92 inHg, 1013.25 hPa)")
            ->type_name("PRESSURE");
    SetAction(*sub, [o, pressure, calculate](const Streams& io) {
        const values::UnitSystem units = o->ChosenUnits();
        const double p = pressure->count() > 0 ? o->pressure : calc::StandardPressure(units);
        return Show(calculate(units, o->temp, o->wetBulb, p), *o, io);
    });
}

}  // namespace

void AddCalcCommand(CLI::App& app) {
    CLI::App* calc = app.add_subcommand("calc", "The program's five calculators beside today's reference formulas");
    calc->require_subcommand(1);

    {
        auto o = std::make_shared<CalcOptions>();
        CLI::App* sub = AddCalculator(*calc, "wind-chill", "Wind chill from the air temperature and the wind", *o);
        AddTemperature(sub, "--temp", o->temp, "Air temperature")->required();
        sub->add_option("--wind", o->wind, "Wind speed (mph, or km/h with metric units)")
            ->type_name("SPEED")
            ->required();
        SetAction(*sub,
                  [o](const Streams& io) { return Show(calc::WindChill(o->ChosenUnits(), o->temp, o->wind), *o, io); });
    }
    AddPsychrometer(*calc, "humidity", "Relative humidity and THI from a sling psychrometer", calc::Humidity);
    AddPsychrometer(*calc, "cloud-height", "Height of the cloud base from a sling psychrometer", calc::CloudHeight);
    {
        auto o = std::make_shared<CalcOptions>();
        CLI::App* sub =
            AddCalculator(*calc, "convert", "Fahrenheit to Celsius, or Celsius to Fahrenheit with --celsius", *o);
        AddTemperature(sub, "--temp", o->temp, "The temperature to convert")->required();
        SetAction(*sub, [o](const Streams& io) { return Show(calc::Convert(o->ChosenUnits(), o->temp), *o, io); });
    }
    {
        auto o = std::make_shared<CalcOptions>();
        CLI::App* sub = AddCalculator(*calc, "snow-level", "The snow level on the surrounding mountains", *o);
        AddTemperature(sub, "--average", o->temp, "The day's average temperature")->required();
        sub->add_option("--elevation", o->elevation, "Your elevation (feet, or metres with metric units)")
            ->type_name("HEIGHT")
            ->required();
        CLI::Option* above = sub->add_flag("--above-clouds", o->aboveClouds, "The snow level lies above the clouds");
        CLI::Option* dry = AddTemperature(sub, "--dry-bulb", o->dryBulb, "Dry-bulb temperature, with --above-clouds");
        CLI::Option* wet = AddTemperature(sub, "--wet-bulb", o->wetBulb, "Wet-bulb temperature, with --above-clouds");
        above->needs(dry)->needs(wet);
        dry->needs(above);
        wet->needs(above);
        SetAction(*sub, [o](const Streams& io) {
            std::optional<std::pair<double, double>> bulbs;
            if (o->aboveClouds) bulbs = std::pair{o->dryBulb, o->wetBulb};
            return Show(calc::SnowLevel(o->ChosenUnits(), o->temp, o->elevation, bulbs), *o, io);
        });
    }
    // Set last, so that the calculators do not take it over.
    calc->footer(
        "Each calculator prints the program's value and, beside it, the value of today's\n"
        "reference formula with its source. The program works in whole degrees F: other\n"
        "readings are converted, and rounded as its screens would take them. Readings\n"
        "its screens refuse are refused with a message and exit status 1.\n");
}

}  // namespace nimbrel::companion
