#include "nimbrel-data/charting/chart_command.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "nimbrel-data/chart/display_text.h"
#include "nimbrel-data/chart/file_chart.h"
#include "nimbrel-data/chart/reliability_chart.h"
#include "nimbrel-data/chart/text_chart.h"
#include "nimbrel-data/charting/chart_title.h"
#include "nimbrel-data/charting/chart_units.h"
#include "nimbrel-data/charting/paper.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/common/plain_file.h"
#include "nimbrel-data/common/print_job.h"
#include "nimbrel-data/forecast/journal_entries.h"
#include "nimbrel-data/forecast/month_log.h"
#include "nimbrel-data/forecast/score_format.h"
#include "nimbrel-data/forecast/side_by_side.h"
#include "nimbrel-data/logbook/location_city.h"
#include "nimbrel-data/logbook/month_files.h"

namespace nimbrel::companion {

namespace {

constexpr const char* kPrintTitle = "Nimbrel chart ";

struct ChartOptions {
    std::vector<std::string> files;
    std::string folder = ".";                 // where a month file named without a folder is looked for; with
                                              // --reliability, the folder of the journal and the log
    bool reliability = false;                 // the forecasts' reliability instead of months of the log
    std::optional<values::UnitSystem> units;  // those of most days when not given
    std::string svg, png, pdf;
    std::string size = "1200x800";
    std::optional<chart::Paper> paper;  // ChosenPaper's when not given
    bool barometer = false;
    bool join = false;
    bool print = false;
};

// The months of the files (a name without a folder in `folder`), each read whole, in date order; nothing after a
// message when one cannot be read.
std::optional<std::vector<LogMonth>> ReadMonths(const std::vector<std::string>& paths, const std::string& folder,
                                                const Streams& io) {
    std::vector<LogMonth> months;
    for (const std::string& given : paths) {
        const std::string path = MonthFilePath(given, folder);
        const std::optional<MonthFileEntry> entry = MonthFileAt(path);
        if (!entry) {
            Complain(io, path, 0, "not a month file's name, such as NIM-1992.JAN, which gives its month and year");
            return std::nullopt;
        }
        MonthRead read = ReadMonth(*entry);
        if (!read.month) {
            Complain(io, path, 0, read.problem);
            return std::nullopt;
        }
        months.push_back(std::move(*read.month));
    }
    auto date = [](const LogMonth& m) { return std::tuple(m.file.year, m.file.month, m.file.naming); };
    std::stable_sort(months.begin(), months.end(),
                     [&date](const LogMonth& a, const LogMonth& b) { return date(a) < date(b); });
    return months;
}

// Whether some month holds a day. Each month without one is named, or, when none holds one, all of them at once.
bool AnyDays(const std::vector<LogMonth>& months, const Streams& io) {
    const bool any = std::any_of(months.begin(), months.end(), [](const LogMonth& m) { return !m.days.empty(); });
    if (!any && months.size() > 1) {
        Complain(io, "chart: no days logged in any of the " + std::to_string(months.size()) +
                         " month files: there is nothing to chart");
        return false;
    }
    for (const LogMonth& month : months) {
        if (!month.days.empty()) continue;
        Complain(io, month.file.path, 0,
                 "no days logged in " + MonthLabel(month.file.month, month.file.year) +
                     (any ? "" : ": there is nothing to chart"));
    }
    return any;
}

// The city of NIMB.CFG in `folder`; empty without the file, and after a note when it cannot be read.
std::string City(const std::filesystem::path& folder, const Streams& io) {
    const PlaceRead read = PlaceInFolder(folder.empty() ? "." : folder.string());
    if (!read.problem.empty()) Complain(io, read.path, 0, read.problem + "; the chart's title has no city");
    return read.place.city;
}

chart::ChartRequest Request(const std::vector<LogMonth>& months, const ChartOptions& options, const Streams& io) {
    chart::ChartRequest request;
    request.units = options.units.value_or(MostUsedUnits(months));
    request.barometer = options.barometer;
    request.layout = options.join ? chart::MonthLayout::Joined : chart::MonthLayout::Panels;
    for (const LogMonth& month : months) {
        chart::ChartMonth drawn{month.file.month, month.file.year, {}};
        for (size_t n = 0; n < month.days.size(); ++n)
            drawn.days.push_back(ChartDayOf(month.days[n], static_cast<int>(n + 1), request.units));
        request.months.push_back(std::move(drawn));
    }
    request.title =
        ChartTitle(City(std::filesystem::path(MonthFilePath(options.files.front(), options.folder)).parent_path(), io),
                   request.months);
    return request;
}

// What the command draws, in each of its forms: months of the log, or the reliability of the forecasts.
struct Drawing {
    std::string title;
    std::function<std::string(const chart::TextOptions&)> text;
    std::function<std::optional<chart::ChartError>(const chart::FileOptions&, std::string& bytes)> render;
    std::function<std::optional<chart::ChartError>(const chart::FileOptions&, const std::string& path)> write;
};

Drawing MonthsDrawing(const chart::ChartRequest& request) {
    return {request.title, [&request](const chart::TextOptions& text) { return chart::DrawText(request, text); },
            [&request](const chart::FileOptions& file, std::string& bytes) {
                return chart::RenderChart(request, file, bytes);
            },
            [&request](const chart::FileOptions& file, const std::string& path) {
                return chart::WriteChart(request, file, path);
            }};
}

// The reliability of the rules' chances of precipitation in the journal of the folder, against its log; nothing
// after a message when there is no journal to read.
std::optional<chart::ReliabilityRequest> Reliability(const ChartOptions& options, const Streams& io) {
    const std::optional<std::string> journal = JournalIn(options.folder, "chart", io);
    if (!journal) return std::nullopt;
    const LogDays log(ReadEveryMonth(options.folder));
    SideBySide sides(log, forecast::Hemisphere::North);  // the rules' chances alone are drawn: no hemisphere needed
    if (!ForEachEntry(InFolder(options.folder, *journal), Period{}, io,
                      [&sides](const DatedEntry& entry) { sides.Add(entry); }))
        return std::nullopt;
    const Comparison c = sides.Result();
    chart::ReliabilityRequest request;
    const std::string city = City(options.folder, io);
    request.title = "Reliability of the rules' chances of precipitation" + (city.empty() ? "" : ", " + city);
    request.note = "Forecast journal " + *journal + ": " + Forecasts(c.forecasts) +
                   (c.first ? " from " + values::IsoDate(*c.first) + " to " + values::IsoDate(*c.last) : "");
    for (const ReliabilityRow& row : c.reliability) request.points.push_back({row.probability, row.forecasts, row.wet});
    const Contingency& rules = c.forecasters[static_cast<size_t>(Forecaster::Rules)].table;
    request.climatology = Ratio(rules.hits + rules.misses, rules.Verified());
    return request;
}

Drawing ReliabilityDrawing(const chart::ReliabilityRequest& request) {
    const auto render = [&request](const chart::FileOptions& file, std::string& bytes) {
        return chart::RenderReliability(request, file, bytes);
    };
    return {request.title,
            [&request](const chart::TextOptions& text) { return chart::DrawReliabilityText(request, text); }, render,
            [render](const chart::FileOptions& file, const std::string& path) -> std::optional<chart::ChartError> {
                std::string bytes;
                if (std::optional<chart::ChartError> error = render(file, bytes)) return error;
                return chart::WriteChartFile(path, bytes);
            }};
}

// The text form: as wide as the terminal on standard output, in colour where that is allowed.
void WriteText(std::ostream& out, const Drawing& drawing) {
    chart::TextOptions text;
    winsize size{};
    if (::isatty(STDOUT_FILENO) == 1 && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        text.columns = std::max<int>(text.columns, size.ws_col);
    text.colour = ColourAllowed(STDOUT_FILENO);
    out << drawing.text(text);
}

int RunChart(const ChartOptions& options, const Streams& io) {
    struct Output {
        const std::string& path;
        chart::FileFormat format;
    };
    const Output outputs[] = {{options.svg, chart::FileFormat::Svg},
                              {options.png, chart::FileFormat::Png},
                              {options.pdf, chart::FileFormat::Pdf}};
    for (const Output& output : outputs) {
        if (!output.path.empty() && ProgramDataFile(output.path)) {
            Complain(io, output.path, 0, "the program keeps its data under this name: no chart is written over it");
            return kRefused;
        }
    }
    chart::ChartRequest request;
    chart::ReliabilityRequest reliability;
    Drawing drawing;
    if (options.reliability) {
        std::optional<chart::ReliabilityRequest> read = Reliability(options, io);
        if (!read) return kRefused;
        reliability = std::move(*read);
        drawing = ReliabilityDrawing(reliability);
    } else {
        if (options.files.empty()) {
            Complain(io,
                     "chart: MONTH-FILE is required unless --reliability is given (see 'nimbrel-data chart --help')");
            return kBadCommandLine;
        }
        const std::optional<std::vector<LogMonth>> months = ReadMonths(options.files, options.folder, io);
        if (!months) return kRefused;
        if (!AnyDays(*months, io)) return kRefused;
        request = Request(*months, options, io);
        drawing = MonthsDrawing(request);
    }

    chart::FileOptions file;
    file.size = *chart::ParseSize(options.size);
    if (!options.pdf.empty() || options.print) file.paper = ChosenPaper(options.paper, options.print);
    bool drawn = false;
    for (const Output& output : outputs) {
        if (output.path.empty()) continue;
        file.format = output.format;
        if (const std::optional<chart::ChartError> error = drawing.write(file, output.path)) {
            Complain(io, "chart: " + error->message);
            return kRefused;
        }
        drawn = true;
    }
    if (options.print) {
        std::string pdf;
        file.format = chart::FileFormat::Pdf;
        if (const std::optional<chart::ChartError> error = drawing.render(file, pdf)) {
            Complain(io, "chart: " + error->message);
            return kRefused;
        }
        const PrintOutcome outcome =
            PrintDocument(pdf, chart::Utf8(chart::DisplayText(kPrintTitle + drawing.title)), PrintOptions(file.paper));
        if (!outcome.message.empty()) Complain(io, "chart: " + outcome.message);
        if (!outcome.printed) return kRefused;
        drawn = true;
    }
    if (!drawn) WriteText(io.out, drawing);
    return kSuccess;
}

std::string SizeProblem(const std::string& text) {
    const std::optional<chart::PixelSize> size = chart::ParseSize(text);
    auto allowed = [](int side) { return side >= chart::kSmallestSide && side <= chart::kLargestSide; };
    if (size && allowed(size->width) && allowed(size->height)) return {};
    return text + " is not WIDTHxHEIGHT in pixels, each side " + std::to_string(chart::kSmallestSide) + " to " +
           std::to_string(chart::kLargestSide);
}

}  // namespace

void AddChartCommand(CLI::App& app) {
    auto options = std::make_shared<ChartOptions>();
    CLI::App* sub = app.add_subcommand("chart", "Months of the weather log as a chart: text, SVG, PNG, PDF or print");
    sub->footer(
        "The high and low temperatures are drawn as two lines, the precipitation as\n"
        "columns, the barometer as a third panel with --barometer. Without a file option\n"
        "the chart is text on standard output, as wide as the terminal, in colour on a\n"
        "terminal unless NO_COLOR is set. The title names the city of NIMB.CFG beside\n"
        "the first month file. Days entered in the other unit system are converted.\n"
        "With --reliability, the chart is the reliability diagram of the forecast\n"
        "journal of the --folder instead: for each chance of precipitation the rules\n"
        "stated, how often precipitation followed, beside the diagonal of perfect\n"
        "reliability and the line of climatology.\n");
    CLI::Option* files = sub->add_option("MONTH-FILE", options->files,
                                         "Month files of the log, such as NIM-1992.JAN, charted in date order (a name "
                                         "without a folder in that of --folder)")
                             ->type_name("");
    sub->add_flag("--reliability", options->reliability,
                  "The reliability of the forecast journal's chances of precipitation instead of months")
        ->excludes(files);
    AddFolderOption(*sub, options->folder);
    AddUnitsOption(*sub, options->units,
                   "american (°F, in, inHg) or metric (°C, mm, mb); default: those most days were entered in");
    sub->add_flag("--barometer", options->barometer, "A third panel with the barometer");
    sub->add_flag("--join", options->join, "Several months along one time axis instead of one panel each");
    sub->add_option("--svg", options->svg, "Write the chart as SVG to FILE")->type_name("FILE");
    sub->add_option("--png", options->png, "Write the chart as PNG to FILE")->type_name("FILE");
    sub->add_option("--pdf", options->pdf, "Write the chart as PDF to FILE")->type_name("FILE");
    sub->add_option("--size", options->size, "Pixels of SVG and PNG (default 1200x800)")
        ->check(SizeProblem, "")
        ->type_name("WIDTHxHEIGHT");
    AddChoiceOption(*sub, "--paper", options->paper, {{"a4", chart::Paper::A4}, {"letter", chart::Paper::Letter}},
                    "Landscape page of PDF and print: a4 or letter (default: for --print the printer's, else the "
                    "locale's, else a4)");
    sub->add_flag("--print", options->print,
                  "Print the chart as PDF through lp (lp -t \"Nimbrel chart ...\" -o media=PAPER -o fit-to-page) "
                  "to the default printer");
    SetAction(*sub, [options](const Streams& io) { return RunChart(*options, io); });
}

}  // namespace nimbrel::companion
