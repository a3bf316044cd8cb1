#include "nimbrel-data/climate/season_command.h"

#include <memory>

#include "nimbrel-data/climate/climate_command.h"
#include "nimbrel-data/climate/season_forms.h"
#include "nimbrel-data/climate/season_of_log.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/sun/zone.h"

namespace nimbrel::companion::climate {

namespace {

struct SeasonOptions {
    ClimateOptions common;
    std::optional<int> year;
    std::optional<double> frost;
    std::optional<double> gddBase;
    bool southern = false;
};

// The season's year of the last day recorded in the log; nothing without days.
std::optional<int> LatestSeason(const ClimateLog& log, Hemisphere hemisphere, UnitSystem units) {
    std::vector<std::string> unused;
    for (auto entry = log.months.rbegin(); entry != log.months.rend(); ++entry) {
        const MonthDays month = ReadMonthDays(*entry, units, unused);
        if (!month.days.empty()) return SeasonYearOf({month.year, month.month, month.days.back().day}, hemisphere);
    }
    return std::nullopt;
}

int RunSeason(const SeasonOptions& options, const ClimateRun& run) {
    const std::optional<ClimateLog> log = OpenLog(options.common, run);
    if (!log) return kRefused;
    const Hemisphere hemisphere = HemisphereFor(options.southern, run);
    const std::optional<int> year =
        options.year ? options.year : LatestSeason(*log, hemisphere, UnitSystem::American);
    const int seasonYear = year.value_or(SeasonYearOf(sun::Today(), hemisphere));
    const SeasonPeriod period = SeasonOf(seasonYear, hemisphere);
    const std::vector<MonthFileEntry> months =
        MonthsBetween(*log, {period.first.year, period.first.month}, {period.last.year, period.last.month});
    SeasonOfLog season(
        SeasonSettings(seasonYear, hemisphere, UnitsFor(options.common, months), options.frost, options.gddBase));
    std::vector<std::string> notes = log->notes;
    ForEachMonth(months, season.Result().units, notes, [&season](const MonthDays& month) { season.Add(month); });
    run.Notes(notes);
    SeasonReport r = season.Result();
    if (r.daysRecorded == 0)
        run.Note(year ? "no days logged in the season of " + std::to_string(r.year) + ": every figure is null"
                      : "no days logged in " + options.common.folder + ": every figure is null");
    r.place = PlaceOf(options.common, run);
    return Deliver(options.common, run, SeasonJson(r), SeasonText(r), "season " + std::to_string(r.year));
}

}  // namespace

void AddSeasonCommand(CLI::App& app) {
    auto options = std::make_shared<SeasonOptions>();
    CLI::App* sub = app.add_subcommand("season", "The frost season, growing degree days and spells of a year");
    sub->footer(
        "The last frost of spring and the first of autumn (a low at or below 32 F / 0 C,\n"
        "in whole degrees; --frost for another threshold), and the frost-free season\n"
        "between them in days (the days strictly between the two dates). In the\n"
        "northern hemisphere the season is the calendar year, its spring frost the last\n"
        "before 1 July and its autumn frost the first from 1 July; in the southern (a\n"
        "southern latitude stored by sun --save, or --southern) it runs from 1 July to\n"
        "30 June, --year YYYY naming the season that starts in YYYY. The date is always\n"
        "the frost found: a day not recorded between the spring frost and the end of\n"
        "spring makes its bound not-earlier, one between the start of autumn and the\n"
        "autumn frost not-later. Without --year, the season of the last day logged.\n"
        "Growing degree days from the season's first day to each month's end, by the\n"
        "modified method: the high capped at 86 F / 30 C, the high and the low raised to\n"
        "the base (50 F / 10 C, --gdd-base), their mean minus the base.\n"
        "The longest dry spell (recorded days in a row without precipitation) and wet\n"
        "spell (days in a row with 0.01 in / 0.3 mm or more); a day not recorded ends a\n"
        "spell; of two equally long, the first.\n"
        "JSON keys: units, place, year, hemisphere, first, last, days_in_season,\n"
        "days_recorded, frost_threshold, last_spring_frost, first_autumn_frost ({date,\n"
        "low, bound: exact, not-earlier or not-later} or null), frost_free_days, gdd_base,\n"
        "gdd_cap, gdd (\"1\" to \"12\"), gdd_season, dry_spell, wet_spell ({days, first,\n"
        "last} or null). A season without days gives nulls and a note, exit status 0.\n");
    AddClimateOptions(*sub, options->common);
    AddYearOption(*sub, options->year, "The season of this year (default: that of the last day logged)");
    AddDegreesOption(*sub, "--frost", options->frost, "A frost is a low at or below this (default 32 F, 0 C)");
    AddDegreesOption(*sub, "--gdd-base", options->gddBase, "Base of the growing degree days (default 50 F, 10 C)");
    sub->add_flag("--southern", options->southern, "The southern hemisphere's season, 1 July to 30 June");
    SetAction(*sub, [options](const Streams& io) { return RunSeason(*options, ClimateRun{io, "season"}); });
}

}  // namespace nimbrel::companion::climate
