#include "nimbrel-data/climate/climate_command.h"

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/common/print_job.h"
#include "nimbrel-data/logbook/location_city.h"
#include "nimbrel-data/sun/place_file.h"
#include "values/civil_date.h"

namespace nimbrel::companion::climate {

void AddClimateOptions(CLI::App& sub, ClimateOptions& options) {
    AddFolderOption(sub, options.folder);
    AddUnitsOption(sub, options.units,
                   "american (°F, in, inHg) or metric (°C, mm, mb); default: those most days of the period were "
                   "entered in");
    CLI::Option* json =
        sub.add_flag("--json", options.json, "One JSON document instead of the text, numbers unrounded");
    sub.add_flag("--print", options.print, "Send the text to the printer through lp, as one titled job")
        ->excludes(json);
}

CLI::Option* AddMonthOption(CLI::App& sub, std::optional<MonthOfYear>& month, const std::string& help) {
    return sub
        .add_option_function<std::string>(
            "--month",
            [&month](const std::string& text) {
                const std::optional<values::CivilDate> first = values::ParseMonth(text);
                month = MonthOfYear{first->year, first->month};
            },
            help)
        ->check([](const std::string& text) {
            return values::ParseMonth(text) ? std::string() : text + " is not a month such as 1992-01 (YYYY-MM)";
        })
        ->type_name("YYYY-MM");
}

CLI::Option* AddYearOption(CLI::App& sub, std::optional<int>& year, const std::string& help) {
    return sub
        .add_option_function<int>(
            "--year", [&year](int value) { year = value; }, help)
        ->check(CLI::Range(1, 9999))
        ->type_name("YYYY");
}

CLI::Option* AddDegreesOption(CLI::App& sub, const std::string& name, std::optional<double>& degrees,
                              const std::string& help) {
    return sub
        .add_option_function<double>(
            name, [&degrees](double value) { degrees = value; }, help)
        ->check([](const std::string& text) {
            double value = 0;
            const bool number = CLI::detail::lexical_cast(text, value);
            return number && value >= -999 && value <= 999 ? std::string()
                                                           : text + " is not a temperature from -999 to 999";
        })
        ->type_name("DEGREES");
}

void ClimateRun::Note(std::string_view message) const { Complain(io, command + ": " + std::string(message)); }

void ClimateRun::Notes(const std::vector<std::string>& notes) const {
    for (const std::string& note : notes) Note(note);
}

std::optional<ClimateLog> OpenLog(const ClimateOptions& options, const ClimateRun& run) {
    std::string problem;
    std::optional<ClimateLog> log = FindClimateLog(options.folder, problem);
    if (!log) run.Note(options.folder + ": " + problem);
    return log;
}

std::string NoDaysIn(const std::string& when, const std::string& folder, const std::vector<std::string>& leftOut,
                     std::string_view consequence) {
    const std::string cause = leftOut.empty() ? std::string() : " (" + leftOut.front() + ")";
    return "no days logged in " + when + " in " + folder + cause + ": " + std::string(consequence);
}

UnitSystem UnitsFor(const ClimateOptions& options, const std::vector<MonthFileEntry>& months) {
    return options.units ? *options.units : MostUsedUnits(months);
}

std::string PlaceOf(const ClimateOptions& options, const ClimateRun& run) {
    const PlaceRead read = PlaceInFolder(options.folder);
    if (!read.problem.empty()) run.Note(read.path + ": " + read.problem + "; the place is left empty");
    return read.place.city;
}

int Deliver(const ClimateOptions& options, const ClimateRun& run, const nlohmann::ordered_json& json,
            const std::string& text, const std::string& title) {
    if (options.json) {
        run.io.out << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        return kSuccess;
    }
    if (!options.print) {
        run.io.out << text;
        return kSuccess;
    }
    const PrintOutcome outcome = PrintDocument(text, "Nimbrel " + title);
    if (!outcome.message.empty()) run.Note(outcome.message);
    return outcome.printed ? kSuccess : kRefused;
}

Hemisphere HemisphereFor(bool southern, const ClimateRun& run) {
    if (southern) return Hemisphere::Southern;
    const std::string path = sun::PlaceFilePath();
    if (path.empty()) return Hemisphere::Northern;
    const sun::PlaceRead read = sun::ReadPlace(path);
    if (read.place) return HemisphereOf(read.place->latitude);
    if (!read.missing)
        run.Note(path + (read.line > 0 ? ":" + std::to_string(read.line) : "") + ": " + read.problem +
                 "; the season is the northern hemisphere's");
    return Hemisphere::Northern;
}

}  // namespace nimbrel::companion::climate
