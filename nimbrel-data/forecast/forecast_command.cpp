#include "nimbrel-data/forecast/forecast_command.h"

#include <memory>
#include <optional>
#include <string>

#include "console/number_format.h"
#include "forecast/journal/journal.h"
#include "forecast/rules/barometer.h"
#include "forecast/rules/observation.h"
#include "forecast/rules/rule_table.h"
#include "nimbrel-data/common/conventions.h"

namespace nimbrel::companion {

namespace {

using forecast::Accepted;
using forecast::Observation;

struct Readings {
    double barometer = 0;
    values::UnitSystem units = values::UnitSystem::American;
    std::string tendency;  // "R", "F" or "S", as typed in either case
    double temperature = 0, humidity = 0, wind = 0, sky = 0;
    bool json = false;
};

// A reading typed into a whole-number field, rounded as the entry rounds it, when it is accepted.
std::optional<int16_t> Whole(double value, Accepted accepted = {-32768, 32767}) {
    const std::optional<int16_t> whole = console::WholeNumber(value);
    return whole && accepted.Holds(*whole) ? whole : std::nullopt;
}

std::string Between(Accepted accepted, const char* unit = "") {
    return "from " + Shortest(accepted.low) + " to " + Shortest(accepted.high) + unit;
}

// The observation the program's dialogue takes from these readings; nothing, after a message, where it would
// refuse one.
std::optional<Observation> Take(const Readings& r, const Streams& io) {
    const values::UnitSystem units = r.units;
    Observation obs;
    obs.tendency = r.tendency[0];
    const auto refuse = [&io](const std::string& why) {
        Complain(io, "forecast: " + why);
        return std::nullopt;
    };
    if (units == values::UnitSystem::American) {
        if (!forecast::kInchesAccepted.Holds(r.barometer))
            return refuse("the barometer must read " + Between(forecast::kInchesAccepted, " inches of mercury"));
        obs.pressureInHg = r.barometer;
    } else {
        const std::optional<int16_t> mb = Whole(r.barometer, forecast::kMillibarsAccepted);
        if (!mb) return refuse("the barometer must read " + Between(forecast::kMillibarsAccepted, " millibars"));
        obs.pressureMb = *mb;
    }
    const std::optional<int16_t> temperature = Whole(r.temperature);
    if (!temperature) return refuse("the temperature must be a whole number from -32768 to 32767");
    const std::optional<int16_t> humidity = Whole(r.humidity, forecast::kHumidityAccepted);
    if (!humidity) return refuse("the humidity must be " + Between(forecast::kHumidityAccepted, " percent"));
    const std::optional<int16_t> wind = Whole(r.wind, forecast::kWindAccepted);
    if (!wind) return refuse("the wind must be " + Between(forecast::kWindAccepted));
    const std::optional<int16_t> sky = Whole(r.sky, forecast::kSkyAccepted);
    if (!sky) return refuse("the sky must be " + Between(forecast::kSkyAccepted));
    obs.temperature = *temperature;
    obs.humidity = *humidity;
    obs.windDirection = *wind;
    obs.skyCondition = *sky;
    forecast::ConvertBarometer(obs, units);
    return obs;
}

int Forecast(const Readings& r, const Streams& io) {
    const values::UnitSystem units = r.units;
    const std::optional<Observation> obs = Take(r, io);
    if (!obs) return kRefused;

    const std::vector<std::string> lines = forecast::ForecastLines(*obs, false).screen;
    if (r.json) {
        nlohmann::ordered_json json = forecast::ToJson(forecast::MakeJournalEntry("", units, *obs, false));
        json.erase("time");
        json.erase("printed");
        json["lines"] = lines;
        io.out << json.dump(2) << "\n";
        return kSuccess;
    }
    // As the screen shows them: the blanks at the end of a line are not seen there.
    for (const std::string& line : lines) io.out << line.substr(0, line.find_last_not_of(' ') + 1) << "\n";
    return kSuccess;
}

}  // namespace

void AddForecastCommand(CLI::App& app) {
    auto r = std::make_shared<Readings>();
    CLI::App* sub = app.add_subcommand("forecast", "The program's 24-hour forecast from a barometer and the sky");
    sub->add_option("--barometer", r->barometer,
                    "The barometer: inches of mercury (27 to 34) or millibars (800 to 1150)")
        ->type_name("READING")
        ->required();
    AddChoiceOption(*sub, "--unit", r->units, {{"A", values::UnitSystem::American}, {"M", values::UnitSystem::Metric}},
                    "A: inches of mercury and F; M: millibars and C")
        ->required();
    sub->add_option("--tendency", r->tendency, "The barometer is R)ising, F)alling or S)teady")
        ->transform(CLI::IsMember({"R", "F", "S"}, CLI::ignore_case))
        ->required();
    sub->add_option("--temp", r->temperature, "The temperature, whole degrees F or C as the unit says")
        ->type_name("DEGREES")
        ->required();
    sub->add_option("--humidity", r->humidity, "Relative humidity, 1 to 100 percent")->type_name("PERCENT")->required();
    sub->add_option("--wind", r->wind, "Where the wind comes from: 1 N, 2 S, 3 E, 4 W, 5 NE, 6 NW, 7 SE, 8 SW")
        ->type_name("1-8")
        ->required();
    sub->add_option("--sky", r->sky, "1 clear, 2 high clouds, 3 low clouds, 4 overcast, 5 overcast with precipitation")
        ->type_name("1-5")
        ->required();
    sub->add_flag("--json", r->json, "Write JSON instead of text");
    SetAction(*sub, [r](const Streams& io) { return Forecast(*r, io); });
    sub->footer(
        "Prints the forecast lines as the program's report screen shows them, one a line,\n"
        "every rule that matches contributing. Readings the program's dialogue refuses\n"
        "are refused with a message and exit status 1.\n");
}

}  // namespace nimbrel::companion
