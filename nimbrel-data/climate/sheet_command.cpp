#include "nimbrel-data/climate/sheet_command.h"

#include <memory>

#include "nimbrel-data/chart/file_chart.h"
#include "nimbrel-data/climate/climate_command.h"
#include "nimbrel-data/climate/sheet.h"
#include "nimbrel-data/climate/summary_json.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/common/print_job.h"
#include "posix/whole_file.h"

namespace nimbrel::companion::climate {

namespace {

struct SheetOptions {
    ClimateOptions common;
    std::optional<MonthOfYear> month;
    std::string obsTime;
    std::string pdf;
    chart::Paper paper = chart::Paper::A4;
};

int RunSheet(const SheetOptions& options, const ClimateRun& run) {
    if (!options.pdf.empty() && ProgramDataFile(options.pdf)) {
        run.Note(options.pdf + ": the program keeps its data under this name: no sheet is written over it");
        return kRefused;
    }
    const std::optional<ClimateLog> log = OpenLog(options.common, run);
    if (!log) return kRefused;
    const std::vector<MonthFileEntry> months = MonthsBetween(*log, *options.month, *options.month);
    const std::string when = MonthLabel(options.month->month, options.month->year);
    SummaryHeading heading;
    heading.units = UnitsFor(options.common, months);
    heading.bases = DefaultBases(heading.units);
    std::vector<std::string> notes;
    std::optional<MonthSummary> month;
    ForEachMonth(months, heading.units, notes,
                 [&](const MonthDays& days) { month = SummaryOf(days, heading, Normals{}); });
    if (!month || month->totals.daysRecorded == 0) {
        run.Note(NoDaysIn(when, options.common.folder, notes, "there is no sheet to draw"));
        return kRefused;
    }
    run.Notes(log->notes);
    run.Notes(notes);
    month->departure.reset();
    heading.place = PlaceOf(options.common, run);
    const Sheet sheet = SheetOf(heading, *month, options.obsTime);
    if (options.common.json) {
        nlohmann::ordered_json json = MonthSummaryJson(heading, *month);
        json["totals"].erase("departure");
        json["obs_time"] = options.obsTime.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(options.obsTime);
        run.io.out << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        return kSuccess;
    }
    if (options.pdf.empty() && !options.common.print) {
        run.io.out << SheetText(sheet);
        return kSuccess;
    }
    std::string pdf;
    const std::string title = "Nimbrel sheet " + when;
    if (const std::optional<chart::ChartError> error =
            chart::RenderPdfPage(options.paper, chart::Orientation::Portrait, title, SheetPainter(sheet), pdf)) {
        run.Note(error->message);
        return kRefused;
    }
    if (!options.pdf.empty()) {
        if (const posix::Status written = posix::WriteWholeFile(options.pdf, pdf); !written.Ok()) {
            run.Note(written.Message());
            return kRefused;
        }
    }
    if (options.common.print) {
        const PrintOutcome outcome = PrintDocument(pdf, title);
        if (!outcome.message.empty()) run.Note(outcome.message);
        if (!outcome.printed) return kRefused;
    }
    return kSuccess;
}

}  // namespace

void AddSheetCommand(CLI::App& app) {
    auto options = std::make_shared<SheetOptions>();
    CLI::App* sub = app.add_subcommand("sheet", kSheetHelp);
    sub->footer(
        "The form a hand-instrument observer keeps (the layout of the cooperative\n"
        "observers' monthly form, with the log's columns): the station (the city of\n"
        "NIMB.CFG), the month, the units and the time of observation at the top; a row a\n"
        "day with max, min, precipitation, snow, barometer, dry and wet bulb, relative\n"
        "humidity (the program's calculator), cloud cover and an empty remarks column;\n"
        "the sums and means at the foot. As text on standard output, or one portrait\n"
        "page of PDF (--pdf, written whole), or printed as that page (--print).\n"
        "--json gives the month as summary --month --json does (without departures),\n"
        "with obs_time. Exit status 1 when the month holds no days.\n");
    AddMonthOption(*sub, options->month, "The month of the sheet")->required();
    AddClimateOptions(*sub, options->common);
    sub->get_option("--print")->description("Print the sheet as one PDF page through lp (lp -t \"Nimbrel sheet ...\")");
    sub->add_option("--obs-time", options->obsTime, "The time of observation, printed as given")
        ->check([](const std::string& text) {
            return ObservationTime(text) ? std::string() : text + " is not a time of day such as 07:00 (HH:MM)";
        })
        ->type_name("HH:MM");
    sub->add_option("--pdf", options->pdf, "Write the sheet as one page of PDF to FILE")->type_name("FILE");
    AddChoiceOption(*sub, "--paper", options->paper, {{"a4", chart::Paper::A4}, {"letter", chart::Paper::Letter}},
                    "Portrait page of PDF and print: a4 (default) or letter");
    SetAction(*sub, [options](const Streams& io) { return RunSheet(*options, ClimateRun{io, "sheet"}); });
}

}  // namespace nimbrel::companion::climate
