#include "nimbrel-data/forecast/forecast_command.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "console/number_format.h"
#include "forecast/rules/barometer.h"
#include "forecast/journal/journal.h"
#include "forecast/rules/observation.h"
#include "forecast/rules/rule_table.h"
#include "forecast/rules/zambretti.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/forecast/forecasters.h"
#include "nimbrel-data/forecast/hemisphere_option.h"
#include "nimbrel-data/sun/zone.h"
#include "values/civil_date.h"

namespace nimbrel::companion {

namespace {

using forecast::Accepted;
using forecast::Observation;

enum class Method { Rules, Zambretti };

struct Readings {
    Method method = Method::Rules;
    double barometer = 0;
    values::UnitSystem units = values::UnitSystem::American;
    std::string tendency;  // "R", "F" or "S", as typed in either case
    double wind = 0;
    std::optional<double> temperature, humidity, sky;  // the rules need them, the Zambretti forecaster does not
    std::string date;                                  // YYYY-MM-DD for the Zambretti forecaster's season
    HemisphereOption hemisphere;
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
    // A reading not given (the Zambretti forecaster needs none of them) is left as it stands.
    const auto take = [](std::optional<double> given, int16_t& reading, Accepted accepted) {
        if (!given) return true;
        const std::optional<int16_t> whole = Whole(*given, accepted);
        if (whole) reading = *whole;
        return whole.has_value();
    };
    if (!take(r.temperature, obs.temperature, {-32768, 32767}))
        return refuse("the temperature must be a whole number from -32768 to 32767");
    if (!take(r.humidity, obs.humidity, forecast::kHumidityAccepted))
        return refuse("the humidity must be " + Between(forecast::kHumidityAccepted, " percent"));
    const std::optional<int16_t> wind = Whole(r.wind, forecast::kWindAccepted);
    if (!wind) return refuse("the wind must be " + Between(forecast::kWindAccepted));
    obs.windDirection = *wind;
    if (!take(r.sky, obs.skyCondition, forecast::kSkyAccepted))
        return refuse("the sky must be " + Between(forecast::kSkyAccepted));
    forecast::ConvertBarometer(obs, units);
    return obs;
}

int Zambretti(const Readings& r, const Observation& obs, const Streams& io) {
    std::optional<values::CivilDate> date = sun::Today();
    if (!r.date.empty() && !(date = values::ParseDate(r.date))) {
        Complain(io, "forecast: --date " + r.date + " is not a day written YYYY-MM-DD");
        return kRefused;
    }
    const forecast::Hemisphere hemisphere = ChosenHemisphere(r.hemisphere, io);
    const forecast::ZambrettiReadings readings = ZambrettiReadingsOf(r.units, obs, date->month, hemisphere);
    const forecast::ZambrettiForecast z = forecast::Zambretti(readings);
    if (!r.json) {
        io.out << z.letter << " " << z.text << "\n";
        return kSuccess;
    }
    nlohmann::ordered_json json;
    json["method"] = "zambretti";
    json["letter"] = std::string(1, z.letter);
    json["text"] = z.text;
    json["precipitation"] = z.precipitation;
    json["unit"] = values::Letter(r.units);
    json["inHg"] = obs.pressureInHg;
    json["mb"] = obs.pressureMb;
    json["hpa"] = readings.pressureHpa;
    json["tendency"] = std::string(1, obs.tendency);
    json["wind"] = obs.windDirection;
    json["date"] = values::IsoDate(*date);
    json["hemisphere"] = NameOf(hemisphere);
    io.out << json.dump(2) << "\n";
    return kSuccess;
}

int Forecast(const Readings& r, const Streams& io) {
    if (r.method == Method::Rules) {
        for (const auto& [reading, option] :
             {std::pair{&r.temperature, "--temp"}, {&r.humidity, "--humidity"}, {&r.sky, "--sky"}}) {
            if (reading->has_value()) continue;
            Complain(io, "forecast: " + std::string(option) +
                             " is required by the rules (see 'nimbrel-data forecast --help')");
            return kBadCommandLine;
        }
    }
    const values::UnitSystem units = r.units;
    const std::optional<Observation> obs = Take(r, io);
    if (!obs) return kRefused;
    if (r.method == Method::Zambretti) return Zambretti(r, *obs, io);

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
    AddChoiceOption(*sub, "--method", r->method, {{"rules", Method::Rules}, {"zambretti", Method::Zambretti}},
                    "rules: the program's own forecast (the default); zambretti: the Zambretti forecaster's");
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
    sub->add_option("--temp", r->temperature, "The temperature, whole degrees F or C as the unit says (the rules)")
        ->type_name("DEGREES");
    sub->add_option("--humidity", r->humidity, "Relative humidity, 1 to 100 percent (the rules)")->type_name("PERCENT");
    sub->add_option("--wind", r->wind, "Where the wind comes from: 1 N, 2 S, 3 E, 4 W, 5 NE, 6 NW, 7 SE, 8 SW")
        ->type_name("1-8")
        ->required();
    sub->add_option("--sky", r->sky,
                    "1 clear, 2 high clouds, 3 low clouds, 4 overcast, 5 overcast with precipitation (the rules)")
        ->type_name("1-5");
    sub->add_option("--date", r->date,
                    "The day of the forecast, for the Zambretti forecaster's season (default: today)")
        ->type_name("YYYY-MM-DD");
    AddHemisphereOptions(*sub, r->hemisphere);
    sub->add_flag("--json", r->json, "Write JSON instead of text");
    SetAction(*sub, [r](const Streams& io) { return Forecast(*r, io); });
    sub->footer(
        "With the rules, prints the forecast lines as the program's report screen shows\n"
        "them, one a line, every rule that matches contributing. With zambretti, prints\n"
        "the letter and the text of the Zambretti forecaster (a barometer disc of 1915)\n"
        "from the barometer, its tendency, the wind and the season: summer is April to\n"
        "September in the northern hemisphere, October to March in the southern. Inches\n"
        "of mercury are taken as 33.8639 hPa each. Readings the program's dialogue\n"
        "refuses are refused with a message and exit status 1.\n");
}

}  // namespace nimbrel::companion
