#include "nimbrel-data/climate/records_command.h"

#include <memory>

#include "nimbrel-data/climate/climate_command.h"
#include "nimbrel-data/climate/records_forms.h"
#include "nimbrel-data/climate/records_of_log.h"
#include "nimbrel-data/common/conventions.h"

namespace nimbrel::companion::climate {

namespace {

struct RecordsOptions {
    ClimateOptions common;
    std::optional<int> year;
    std::optional<int> calendarMonth;
};

// The months of the log in the scope of the options.
std::vector<MonthFileEntry> InScope(const ClimateLog& log, const RecordsOptions& options) {
    std::vector<MonthFileEntry> months;
    for (const MonthFileEntry& entry : log.months)
        if ((!options.year || entry.year == *options.year) &&
            (!options.calendarMonth || entry.month == *options.calendarMonth))
            months.push_back(entry);
    return months;
}

int RunRecords(const RecordsOptions& options, const ClimateRun& run) {
    const std::optional<ClimateLog> log = OpenLog(options.common, run);
    if (!log) return kRefused;
    const std::vector<MonthFileEntry> scope = InScope(*log, options);
    RecordsReport report;
    report.units = UnitsFor(options.common, scope);
    report.year = options.year;
    report.calendarMonth = options.calendarMonth;
    RecordsOfLog records(report.units);
    std::vector<std::string> notes = log->notes;
    ForEachMonth(scope, report.units, notes, [&records](const MonthDays& month) { records.Add(month); });
    run.Notes(notes);
    if (records.DaysRecorded() == 0)
        run.Note("no days logged in " + options.common.folder + " in this scope: every record is null");
    report.records = records.All();
    if (!options.calendarMonth) report.calendarMonths = records.ByCalendarMonth();
    report.place = PlaceOf(options.common, run);
    return Deliver(options.common, run, RecordsJson(report), RecordsText(report), "records");
}

}  // namespace

void AddRecordsCommand(CLI::App& app) {
    auto options = std::make_shared<RecordsOptions>();
    CLI::App* sub = app.add_subcommand("records", "The records of the weather log, all-time and for each month");
    sub->footer(
        "The highest high, the lowest low, the highest low, the lowest high, the\n"
        "greatest daily range (high - low), the wettest day, the wettest and the driest\n"
        "complete month, the most snow days in a complete month, and the highest and\n"
        "lowest barometer, each with its value and every date of a tie: over the scope\n"
        "(every day of the log, or --year, or --calendar-month, or both), and for each\n"
        "calendar month within it. The wettest day and month and the most snow days need\n"
        "more than nothing.\n"
        "JSON keys: units, place, scope (all, YYYY, --MM, YYYY-MM), highest_high,\n"
        "lowest_low, highest_low, lowest_high, greatest_range, wettest_day,\n"
        "wettest_month, driest_month, most_snow_days, highest_barometer,\n"
        "lowest_barometer (each {value, dates} or null; month records dated YYYY-MM),\n"
        "calendar_months (month and its records). A scope without days gives nulls and a\n"
        "note, exit status 0.\n");
    AddClimateOptions(*sub, options->common);
    AddYearOption(*sub, options->year, "Records of one year only");
    sub->add_option_function<int>(
           "--calendar-month", [o = options.get()](int m) { o->calendarMonth = m; },
           "Records of one calendar month (1 to 12) of every year")
        ->check(CLI::Range(1, 12))
        ->type_name("MM");
    SetAction(*sub, [options](const Streams& io) { return RunRecords(*options, ClimateRun{io, "records"}); });
}

}  // namespace nimbrel::companion::climate
