#include "nimbrel-data/site/site_command.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forecast/journal.h"
#include "forecast/tables.h"
#include "location/location_file.h"
#include "nimbrel-data/chart/chart_title.h"
#include "nimbrel-data/chart/chart_units.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/common/find_ignoring_case.h"
#include "nimbrel-data/forecast/journal_file.h"
#include "nimbrel-data/logbook/month_files.h"
#include "nimbrel-data/common/plain_file.h"
#include "nimbrel-data/site/daily_table.h"
#include "nimbrel-data/site/index_page.h"
#include "nimbrel-data/site/month_page.h"
#include "nimbrel-data/site/site_charts.h"
#include "nimbrel-data/site/site_paths.h"
#include "nimbrel-data/site/site_writer.h"
#include "nimbrel-data/site/stylesheet.h"
#include "nimbrel-data/site/year_page.h"

namespace nimbrel::companion {

namespace {

using site::MonthKey;

constexpr size_t kMostLocationBytes = 1 << 20;  // NIMB.CFG grows by a line at each setup, never by much
constexpr const char* kUntitled = "Weather log";

struct SiteOptions {
    std::string dir;
    std::string folder = ".";
    std::optional<values::UnitSystem> units;  // those of most days when not given
    std::string title;
    bool force = false;
};

// The months of the log with a year, read whole, one for each month (the first listed: the current naming, in
// capitals); a file that cannot be read is left out with a note.
std::vector<LogMonth> ReadLog(const MonthFolder& folder, const Streams& io) {
    std::map<MonthKey, LogMonth> months;
    for (const MonthFileEntry& entry : folder.months) {
        if (entry.year == 0 || months.count({entry.year, entry.month}) > 0) continue;
        MonthRead read = ReadMonth(entry);
        if (!read.month) {
            Complain(io, entry.path, 0, read.problem + "; left out of the site");
            continue;
        }
        months.emplace(MonthKey{entry.year, entry.month}, std::move(*read.month));
    }
    std::vector<LogMonth> log;
    for (auto& [key, month] : months) log.push_back(std::move(month));
    return log;
}

// The city of NIMB.CFG in the log's folder; empty without one, and after a note when it cannot be read.
std::string City(const std::string& folder, const Streams& io) {
    const std::optional<std::string> name = FindIgnoringCase(folder, location::kFileName);
    if (!name) return {};
    const std::string path = InFolder(folder, *name);
    const PlainFile file = ReadPlainFile(path, kMostLocationBytes);
    if (file.missing) return {};
    if (!file.read) {
        Complain(io, path, 0, file.problem + "; the site has no place");
        return {};
    }
    return CityOfLocationFile(file.bytes);
}

// The last forecast of the journal (switched on or off), as the report screen showed it; nothing without one.
std::optional<site::LatestForecast> LatestForecast(const std::string& folder, const Streams& io) {
    std::optional<std::string> name = FindIgnoringCase(folder, forecast::kJournalName);
    if (!name) name = FindIgnoringCase(folder, forecast::kJournalOffName);
    if (!name) return std::nullopt;
    std::string problem;
    const std::optional<std::vector<NumberedLine>> lines = ReadLines(InFolder(folder, *name), problem);
    if (!lines) {
        Complain(io, InFolder(folder, *name), 0, problem + "; the site shows no forecast");
        return std::nullopt;
    }
    for (auto line = lines->rbegin(); line != lines->rend(); ++line) {
        const std::optional<forecast::JournalEntry> entry = forecast::ParseJournalLine(line->text, problem);
        if (!entry || entry->time.size() < 16) continue;
        site::LatestForecast latest{entry->time, {}};
        for (const std::vector<int>& phrases : entry->phrases) {
            std::string text;
            for (int phrase : phrases)
                if (phrase >= 1 && phrase <= forecast::kPhraseCount) text += forecast::Phrase(phrase);
            if (!Trimmed(text).empty()) latest.lines.emplace_back(Trimmed(text));
        }
        return latest;
    }
    return std::nullopt;
}

int RunSite(const SiteOptions& options, const Streams& io) {
    const MonthFolder folder = FindMonthFiles(options.folder);
    if (!folder.problem.empty()) {
        Complain(io, options.folder, 0, folder.problem);
        return kRefused;
    }
    for (const std::string& note : folder.notes) Complain(io, note);
    const std::vector<LogMonth> log = ReadLog(folder, io);

    site::SiteFrame frame;
    frame.units = !options.units                                 ? MostUsedUnits(log)
                  : *options.units == values::UnitSystem::Metric ? chart::kMetricUnits
                                                                 : chart::kAmericanUnits;
    const std::string city = City(options.folder, io);
    frame.title = !options.title.empty() ? options.title : !city.empty() ? city : kUntitled;
    frame.navigation = {{"Latest", std::string(site::kIndexPage)}};

    site::SiteWriter writer(options.dir, options.force);
    writer.Add(std::string(site::kStylesheet), std::string(site::Stylesheet()));

    std::vector<chart::ChartRequest> charts;
    site::IndexView index;
    std::map<int, site::YearView> years;
    for (size_t i = 0; i < log.size(); ++i) {
        const LogMonth& month = log[i];
        site::MonthView view;
        view.key = {month.file.year, month.file.month};
        view.days = site::DayRowsOf(month, frame.units);
        if (i > 0) view.previous = MonthKey{log[i - 1].file.year, log[i - 1].file.month};
        if (i + 1 < log.size()) view.next = MonthKey{log[i + 1].file.year, log[i + 1].file.month};
        writer.Add(site::MonthPage(view.key.year, view.key.month), site::MonthPageHtml(frame, view));
        charts.push_back(site::MonthChart(month, frame.units, city));
        index.months.push_back(view.key);
        years[view.key.year].year = view.key.year;
        years[view.key.year].months.push_back(view.key.month);
        if (!month.days.empty()) index.latest = std::move(view);
    }
    std::optional<int> previous;
    for (auto it = years.begin(); it != years.end(); ++it) {
        it->second.previous = previous;
        if (std::next(it) != years.end()) it->second.next = std::next(it)->first;
        writer.Add(site::YearPage(it->first), site::YearPageHtml(frame, it->second));
        previous = it->first;
    }
    index.forecast = LatestForecast(options.folder, io);
    writer.Add(std::string(site::kIndexPage), site::IndexPageHtml(frame, index));

    // Only the charts whose stamp changed are drawn: drawing is most of a site's work.
    std::vector<chart::ChartRequest> toDraw;
    std::vector<std::string> drawnPaths;
    for (size_t i = 0; i < charts.size(); ++i) {
        const std::string path = site::MonthChart(log[i].file.year, log[i].file.month);
        const std::string stamp = site::ChartStamp(charts[i]);
        if (writer.KeepIf(path, [&stamp](std::string_view svg) { return site::Stamped(svg, stamp); })) continue;
        toDraw.push_back(std::move(charts[i]));
        drawnPaths.push_back(path);
    }
    std::vector<site::DrawnChart> drawn = site::DrawCharts(toDraw);
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (!drawn[i].problem.empty()) {
            Complain(io, "site: " + drawn[i].problem);
            return kRefused;
        }
        writer.Add(drawnPaths[i], std::move(drawn[i].svg));
    }
    if (const std::string problem = writer.Commit(); !problem.empty()) {
        Complain(io, "site: " + problem);
        return kRefused;
    }
    io.out << writer.PagesWritten() << " pages written (" << writer.Pages() << " in all), "
              << writer.FilesWritten() - writer.PagesWritten() << " other files (" << writer.Files() - writer.Pages()
              << " in all)\n";
    return kSuccess;
}

}  // namespace

void AddSiteCommand(CLI::App& app) {
    auto options = std::make_shared<SiteOptions>();
    CLI::App* sub = app.add_subcommand("site", "The weather log as a static web site, written again where it changed");
    sub->add_option("DIR", options->dir, "The folder of the site (made when missing)")->required()->type_name("");
    AddFolderOption(*sub, options->folder);
    AddUnitsOption(*sub, options->units,
                   "american (°F, in, inHg) or metric (°C, mm, mb); default: those most days were entered in");
    sub->add_option("--title", options->title, "The site's title (default: the place of NIMB.CFG)")->type_name("TEXT");
    sub->add_flag("--force", options->force, "Write every file, changed or not");
    sub->footer(
        "Writes index.html (the latest month, the latest forecast, every month and\n"
        "year), a page per month (YYYY/MM.html) with its chart (YYYY/MM.svg), a page\n"
        "per year (YYYY/index.html) and style.css. The pages hold no script and load\n"
        "nothing from elsewhere; links are relative, so the site can be moved or served\n"
        "from any folder. Only files whose bytes changed are written, each through a\n"
        "temporary file renamed into its place once all are on the disk.\n");
    SetAction(*sub, [options](const Streams& io) { return RunSite(*options, io); });
}

}  // namespace nimbrel::companion
