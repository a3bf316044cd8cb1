#include "nimbrel-data/site/site_command.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forecast/journal/journal.h"
#include "forecast/rules/tables.h"
#include "nimbrel-data/climate/climate_command.h"
#include "nimbrel-data/climate/log_normals.h"
#include "nimbrel-data/climate/records_of_log.h"
#include "nimbrel-data/climate/season_of_log.h"
#include "nimbrel-data/climate/summary_report.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/common/plain_file.h"
#include "nimbrel-data/forecast/hemisphere_option.h"
#include "nimbrel-data/forecast/journal_entries.h"
#include "nimbrel-data/forecast/month_log.h"
#include "nimbrel-data/site/climate_pages.h"
#include "nimbrel-data/site/index_page.h"
#include "nimbrel-data/site/month_page.h"
#include "nimbrel-data/site/score_page.h"
#include "nimbrel-data/site/site_charts.h"
#include "nimbrel-data/site/site_paths.h"
#include "nimbrel-data/site/site_writer.h"
#include "nimbrel-data/site/stylesheet.h"
#include "nimbrel-data/site/year_page.h"
#include "posix/folder_names.h"
#include "posix/in_parallel.h"

namespace nimbrel::companion {

namespace {

using site::MonthKey;
using site::SiteWriter;

constexpr const char* kUntitled = "Weather log";

struct SiteOptions {
    std::string dir;
    std::string folder = ".";
    std::optional<values::UnitSystem> units;  // those of most days when not given
    std::string title;
    bool force = false;
};

// The journal's forecasts as the score page and the index show them: the scorecard, the forecasters side by side,
// and the latest forecast as the report screen showed it.
struct JournalPages {
    std::string name;
    Scorecard card;
    Comparison comparison;
    forecast::Hemisphere hemisphere = forecast::Hemisphere::North;
    std::optional<site::LatestForecast> latest;
};

site::LatestForecast LatestOf(const forecast::JournalEntry& entry) {
    site::LatestForecast latest{entry.time, {}};
    for (const std::vector<int>& phrases : entry.phrases) {
        std::string text;
        for (int phrase : phrases)
            if (phrase >= 1 && phrase <= forecast::kPhraseCount) text += forecast::Phrase(phrase);
        if (!Trimmed(text).empty()) latest.lines.emplace_back(Trimmed(text));
    }
    return latest;
}

// The journal of `folder` (switched on or off) read once; nothing without one, or after a message when it cannot
// be read.
std::optional<JournalPages> ReadJournal(const std::string& folder, const Streams& io) {
    if (!posix::FindIgnoringCase(folder, forecast::kJournalName).name &&
        !posix::FindIgnoringCase(folder, forecast::kJournalOffName).name)
        return std::nullopt;
    const std::optional<std::string> name = JournalIn(folder, "site", io);
    if (!name) return std::nullopt;
    JournalPages pages;
    pages.name = *name;
    pages.hemisphere = ChosenHemisphere(HemisphereOption{}, io);
    const LogDays log(ReadEveryMonth(folder));
    ScorecardTally tally(log);
    SideBySide sides(log, pages.hemisphere);
    std::optional<forecast::JournalEntry> last;
    if (!ForEachEntry(InFolder(folder, *name), Period{}, io, [&](const DatedEntry& entry) {
            tally.Add(entry);
            sides.Add(entry);
            last = entry.entry;
        }))
        return std::nullopt;
    pages.card = tally.Result();
    pages.comparison = sides.Result();
    if (last && last->time.size() >= 16) pages.latest = LatestOf(*last);
    return pages;
}

// The charts to draw, each with its file, and those that are up to date (their stamp unchanged) kept as they are.
class Charts {
public:
    explicit Charts(SiteWriter& writer) : writer_(writer) {}
    // `stamp`: the chart's (site::ChartStamp).
    void Add(std::string path, site::ChartToDraw chart, const std::string& stamp) {
        if (writer_.KeepIf(path, [&stamp](std::string_view svg) { return site::Stamped(svg, stamp); })) return;
        paths_.push_back(std::move(path));
        charts_.push_back(std::move(chart));
    }
    // Draws the charts left, and adds them to the writer; what went wrong, or "".
    std::string Draw() {
        std::vector<site::DrawnChart> drawn = site::DrawCharts(charts_);
        for (size_t i = 0; i < drawn.size(); ++i) {
            if (!drawn[i].problem.empty()) return drawn[i].problem;
            writer_.Add(paths_[i], std::move(drawn[i].svg));
        }
        return "";
    }

private:
    SiteWriter& writer_;
    std::vector<std::string> paths_;
    std::vector<site::ChartToDraw> charts_;
};

int RunSite(const SiteOptions& options, const Streams& io) {
    using namespace climate;
    const ClimateRun run{io, "site"};
    const ClimateOptions common{options.folder, options.units, false, false};
    const std::optional<ClimateLog> log = OpenLog(common, run);
    if (!log) return kRefused;

    site::SiteFrame frame;
    frame.heading.units = UnitsFor(common, log->months);
    frame.heading.bases = DefaultBases(frame.heading.units);
    frame.heading.place = PlaceOf(common, run);
    const UnitSystem units = frame.heading.units;
    frame.title = !options.title.empty()         ? options.title
                  : !frame.heading.place.empty() ? frame.heading.place
                                                 : kUntitled;
    const std::optional<JournalPages> journal = ReadJournal(options.folder, io);
    frame.navigation = {{"Latest", std::string(site::kIndexPage)},
                        {"Climate", std::string(site::kClimatePage)},
                        {"Records", std::string(site::kRecordsPage)}};
    if (journal) frame.navigation.push_back({"Forecasts", std::string(site::kScorePage)});

    SiteWriter writer(options.dir, options.force);
    writer.Add(std::string(site::kStylesheet), std::string(site::Stylesheet()));
    Charts charts(writer);

    // The normals first, for the departures; then every month once, for its page, its year, the records and the
    // seasons.
    std::vector<std::string> notes = log->notes;
    const Normals normals = NormalsOfLog(*log, units, frame.heading.minYears, notes);
    run.Notes(notes);
    const Hemisphere hemisphere = HemisphereFor(false, run);
    RecordsOfLog records(units);
    std::map<int, SeasonOfLog> seasons;  // by the season's year
    std::map<int, std::vector<MonthSummary>> years;
    site::IndexView index;
    if (journal) index.forecast = journal->latest;
    const std::vector<MonthFileEntry>& months = log->months;
    size_t at = 0;
    std::vector<std::string> again;  // the normals have read these months, and noted what they left out
    struct MonthPageToBuild {
        MonthKey key;
        site::MonthView view;
        site::ChartToDraw chart;
        std::string html, stamp;
    };
    std::vector<MonthPageToBuild> pages;
    ForEachMonth(months, units, again, [&](const MonthDays& month) {
        records.Add(month);
        const int season = SeasonYearOf({month.year, month.month, 1}, hemisphere);
        seasons.try_emplace(season, SeasonSettings(season, hemisphere, units)).first->second.Add(month);
        site::MonthView view{SummaryOf(month, frame.heading, normals), std::nullopt, std::nullopt};
        if (at > 0) view.previous = MonthKey{months[at - 1].year, months[at - 1].month};
        if (at + 1 < months.size()) view.next = MonthKey{months[at + 1].year, months[at + 1].month};
        ++at;
        index.months.push_back({month.year, month.month});
        if (!month.days.empty()) index.latest = view.summary;
        pages.push_back({{month.year, month.month},
                         std::move(view),
                         {site::MonthChart(month, units, frame.heading.place), {}},
                         "",
                         ""});
    });
    // A month the normals read but this pass could not (a read that failed now) is said, not passed over.
    for (const std::string& note : again)
        if (std::find(notes.begin(), notes.end(), note) == notes.end()) run.Note(note);
    // The month pages and their charts' stamps made on several threads, then each compared with the site's.
    posix::InParallel(pages.size(), [&](size_t i) {
        pages[i].html = site::MonthPageHtml(frame, pages[i].view);
        pages[i].stamp = site::ChartStamp(pages[i].chart);
    });
    for (MonthPageToBuild& page : pages) {
        writer.Add(site::MonthPage(page.key.year, page.key.month), std::move(page.html));
        charts.Add(site::MonthChart(page.key.year, page.key.month), std::move(page.chart), page.stamp);
        page.view.summary.days.clear();
        years[page.key.year].push_back(std::move(page.view.summary));
    }
    std::optional<int> previous;
    for (auto it = years.begin(); it != years.end(); ++it) {
        const int year = it->first;
        site::YearView view{YearSummaryOf(year, std::move(it->second), normals), {}, previous, std::nullopt};
        if (std::next(it) != years.end()) view.next = std::next(it)->first;
        const auto season = seasons.find(year);
        view.season = season != seasons.end() ? season->second.Result()
                                              : SeasonOfLog(SeasonSettings(year, hemisphere, units)).Result();
        writer.Add(site::YearPage(year), site::YearPageHtml(frame, view));
        const site::ChartToDraw chart{std::nullopt, site::YearAgainstNormals(view, normals, frame)};
        charts.Add(site::YearChart(year), chart, site::ChartStamp(chart));
        previous = year;
    }
    writer.Add(std::string(site::kIndexPage), site::IndexPageHtml(frame, index));
    writer.Add(std::string(site::kClimatePage), site::ClimatePageHtml(frame, normals));
    writer.Add(std::string(site::kRecordsPage), site::RecordsPageHtml(frame, records.All(), records.ByCalendarMonth()));
    if (journal)
        writer.Add(std::string(site::kScorePage),
                   site::ScorePageHtml(frame, journal->name, journal->card, journal->comparison, journal->hemisphere));

    if (const std::string problem = charts.Draw(); !problem.empty()) {
        run.Note(problem);
        return kRefused;
    }
    if (const std::string problem = writer.Commit(); !problem.empty()) {
        run.Note(problem);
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
    CLI::App* sub = app.add_subcommand("site", kSiteHelp);
    sub->add_option("DIR", options->dir, "The folder of the site (made when missing)")->required()->type_name("");
    AddFolderOption(*sub, options->folder);
    AddUnitsOption(*sub, options->units,
                   "american (°F, in, inHg) or metric (°C, mm, mb); default: those most days were entered in");
    sub->add_option("--title", options->title, "The site's title (default: the place of NIMB.CFG)")->type_name("TEXT");
    sub->add_flag("--force", options->force, "Write every file, changed or not");
    sub->footer(
        "Writes index.html (the latest month, the latest forecast, every month and\n"
        "year), a page per month (YYYY/MM.html: its days and totals as summary --month\n"
        "gives them, its chart YYYY/MM.svg), a page per year (YYYY/index.html: summary\n"
        "--year, a chart against the normals, season --year), climate.html (normals),\n"
        "records.html (records), score.html (score and score --compare, with a\n"
        "journal) and style.css. The pages hold no script and load\n"
        "nothing from elsewhere; links are relative, so the site can be moved or served\n"
        "from any folder. Only files whose bytes changed are written, each through a\n"
        "temporary file renamed into its place once all are on the disk; the last line\n"
        "says how many pages were written.\n");
    SetAction(*sub, [options](const Streams& io) { return RunSite(*options, io); });
}

}  // namespace nimbrel::companion
