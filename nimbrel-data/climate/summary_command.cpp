#include "nimbrel-data/climate/summary_command.h"

#include <memory>

#include "nimbrel-data/climate/climate_command.h"
#include "nimbrel-data/climate/log_normals.h"
#include "nimbrel-data/climate/summary_json.h"
#include "nimbrel-data/climate/summary_text.h"
#include "nimbrel-data/common/conventions.h"

namespace nimbrel::companion::climate {

namespace {

struct SummaryOptions {
    ClimateOptions common;
    std::optional<MonthOfYear> month;
    std::optional<int> year;
    std::optional<double> heatingBase, coolingBase;
    int minYears = kDefaultMinYears;
};

SummaryHeading HeadingOf(const SummaryOptions& options, UnitSystem units) {
    SummaryHeading heading;
    heading.units = units;
    heading.bases = DefaultBases(units);
    if (options.heatingBase) heading.bases.heating = *options.heatingBase;
    if (options.coolingBase) heading.bases.cooling = *options.coolingBase;
    heading.minYears = options.minYears;
    return heading;
}

int RunSummary(const SummaryOptions& options, const ClimateRun& run) {
    const std::optional<ClimateLog> log = OpenLog(options.common, run);
    if (!log) return kRefused;
    const MonthOfYear first = options.month ? *options.month : MonthOfYear{*options.year, 1};
    const MonthOfYear last = options.month ? *options.month : MonthOfYear{*options.year, 12};
    const std::vector<MonthFileEntry> period = MonthsBetween(*log, first, last);
    const std::string when =
        options.month ? MonthLabel(options.month->month, options.month->year) : std::to_string(*options.year);

    const UnitSystem units = UnitsFor(options.common, period);
    std::vector<std::string> notes = log->notes;
    std::vector<MonthSummary> months;
    const Normals normals = NormalsOfLog(*log, units, options.minYears, notes);
    SummaryHeading heading = HeadingOf(options, units);
    std::vector<std::string> again;  // the normals have read these months, and noted what they left out
    ForEachMonth(period, units, again,
                 [&](const MonthDays& month) { months.push_back(SummaryOf(month, heading, normals)); });
    int recorded = 0;
    for (const MonthSummary& month : months) recorded += month.totals.daysRecorded;
    if (recorded == 0) {
        run.Note(NoDaysIn(when, options.common.folder, again, "there is nothing to sum up"));
        return kRefused;
    }
    run.Notes(notes);
    heading.place = PlaceOf(options.common, run);
    if (options.month) {
        const MonthSummary& month = months.front();
        return Deliver(options.common, run, MonthSummaryJson(heading, month), MonthSummaryText(heading, month),
                       "summary " + when);
    }
    const YearSummary year = YearSummaryOf(*options.year, months, normals);
    return Deliver(options.common, run, YearSummaryJson(heading, year), YearSummaryText(heading, year),
                   "summary " + when);
}

}  // namespace

void AddSummaryCommand(CLI::App& app) {
    auto options = std::make_shared<SummaryOptions>();
    CLI::App* sub = app.add_subcommand("summary", "The monthly or yearly climatological summary of the weather log");
    sub->footer(
        "The month: a row a day (high, low, mean (high + low) / 2, heating and cooling\n"
        "degree days, precipitation, snow, barometer, relative humidity from the dry and\n"
        "wet bulb by the program's calculator, cloud cover), the month's means and sums,\n"
        "the highest high and lowest low with every day of a tie, the wettest day, and\n"
        "the days with a high of 90 F / 30 C or more and of 32 F / 0 C or less, with a\n"
        "low of 32 F / 0 C or less and of 0 F / -20 C or less, with precipitation of\n"
        "0.01, 0.10, 1.00 in / 0.3, 3, 30 mm or more, and the snow days. Thresholds\n"
        "compare at the precision readings are entered in (whole degrees, 0.01 in,\n"
        "0.1 mm). HDD = max(0, base - mean), CDD = max(0, mean - base), base 65 F /\n"
        "18.3 C. A month with days missing says so and has its means of the days\n"
        "present. The year: a row a month and the year's, its means those of the\n"
        "months' means.\n"
        "Departures of the mean and of the precipitation are from the observer's own\n"
        "normals (see nimbrel-data normals), each where the normal exists and the month\n"
        "qualifies. Days with a fault that check reports, and days past the month's\n"
        "length, are left out with a note; NOYEAR files never count.\n"
        "JSON keys: month, units, place, days_in_month, days_recorded, degree_day_bases,\n"
        "days (day, high, low, mean, hdd, cdd, precipitation, snow, barometer,\n"
        "relative_humidity, cloud_cover, dry_bulb, wet_bulb), totals (mean_high,\n"
        "mean_low, mean, hdd, cdd, precipitation, highest_high, lowest_low, wettest_day\n"
        "{value, days}, days_high_at_least_90, days_high_at_most_32, days_low_at_most_32,\n"
        "days_low_at_most_0, days_precipitation_at_least [3], snow_days, mean_barometer,\n"
        "mean_relative_humidity, mean_cloud_cover, mean_dry_bulb, mean_wet_bulb,\n"
        "departure {mean, precipitation, years, precipitation_years}); a year: year,\n"
        "units, place, days_in_year, days_recorded, degree_day_bases, months, totals\n"
        "(extremes {value, dates}). Exit status 1 when the period holds no days.\n");
    CLI::Option* month = AddMonthOption(*sub, options->month, "The month to sum up");
    CLI::Option* year = AddYearOption(*sub, options->year, "The year to sum up, a row a month");
    month->excludes(year);
    AddClimateOptions(*sub, options->common);
    AddDegreesOption(*sub, "--heating-base", options->heatingBase,
                     "Base of the heating degree days, in the units shown (default 65 F, 18.3 C)");
    AddDegreesOption(*sub, "--cooling-base", options->coolingBase,
                     "Base of the cooling degree days, in the units shown (default 65 F, 18.3 C)");
    sub->add_option("--min-years", options->minYears, "Qualifying years a normal needs for a departure (default 3)")
        ->check(CLI::Range(1, 9999))
        ->type_name("N");
    SetAction(*sub, [options](const Streams& io) {
        if (!options->month && !options->year) throw CLI::RequiredError("--month YYYY-MM or --year YYYY");
        return RunSummary(*options, ClimateRun{io, "summary"});
    });
}

}  // namespace nimbrel::companion::climate
