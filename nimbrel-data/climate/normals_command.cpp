#include "nimbrel-data/climate/normals_command.h"

#include <memory>

#include "nimbrel-data/climate/climate_command.h"
#include "nimbrel-data/climate/log_normals.h"
#include "nimbrel-data/climate/normals_forms.h"
#include "nimbrel-data/common/conventions.h"

namespace nimbrel::companion::climate {

namespace {

struct NormalsOptions {
    ClimateOptions common;
    int minYears = kDefaultMinYears;
};

int RunNormals(const NormalsOptions& options, const ClimateRun& run) {
    const std::optional<ClimateLog> log = OpenLog(options.common, run);
    if (!log) return kRefused;
    const UnitSystem units = UnitsFor(options.common, log->months);
    std::vector<std::string> notes = log->notes;
    const Normals normals = NormalsOfLog(*log, units, options.minYears, notes);
    run.Notes(notes);
    const bool any = std::any_of(normals.months.begin(), normals.months.end(),
                                 [](const Normal& n) { return n.temperatureYears > 0 || n.precipitationYears > 0; });
    if (!any) run.Note("no month of " + options.common.folder + " qualifies: every normal is null");
    const std::string place = PlaceOf(options.common, run);
    return Deliver(options.common, run, NormalsJson(place, units, normals), NormalsText(place, units, normals),
                   "normals");
}

}  // namespace

void AddNormalsCommand(CLI::App& app) {
    auto options = std::make_shared<NormalsOptions>();
    CLI::App* sub = app.add_subcommand("normals", "The observer's own normals of each month, from the weather log");
    sub->footer(
        "For each calendar month, over every year of the log whose month qualifies: the\n"
        "mean of the monthly mean high, mean low and mean, and of the monthly\n"
        "precipitation totals and days with precipitation (0.01 in / 0.3 mm or more);\n"
        "and the year's, over the years whose twelve months qualify. A month qualifies\n"
        "for temperature with at most 4 days missing (days are added in order, so the\n"
        "missing ones are its last: WMO gives no mean to a month with 5 or more days\n"
        "missing in a row, or more than 10 in all), for precipitation only when\n"
        "complete. A normal is given from --min-years qualifying years, with their\n"
        "number and span; fewer, and the month shows how many it has. These are the\n"
        "observer's own normals: official normals rest on 30 years.\n"
        "JSON keys: units, place, min_years, months (month, temperature_years,\n"
        "precipitation_years, temperature_span, precipitation_span {first, last},\n"
        "mean_high, mean_low, mean, precipitation, precipitation_days; null where too\n"
        "few years), year (the same keys but month). A log without days gives nulls\n"
        "and a note, exit status 0.\n");
    AddClimateOptions(*sub, options->common);
    sub->add_option("--min-years", options->minYears, "Qualifying years a normal needs (default 3)")
        ->check(CLI::Range(1, 9999))
        ->type_name("N");
    SetAction(*sub, [options](const Streams& io) { return RunNormals(*options, ClimateRun{io, "normals"}); });
}

}  // namespace nimbrel::companion::climate
