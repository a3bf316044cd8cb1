#include "nimbrel-data/logbook/import_command.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/common/plain_file.h"
#include "nimbrel-data/logbook/column_map.h"
#include "nimbrel-data/logbook/csv.h"
#include "nimbrel-data/logbook/csv_days.h"
#include "nimbrel-data/logbook/day_columns.h"
#include "nimbrel-data/logbook/month_files.h"
#include "nimbrel-data/logbook/month_import.h"
#include "nimbrel-data/logbook/station_days.h"
#include "nimbrel-data/sun/zone.h"

namespace nimbrel::companion {

namespace {

// A CSV file read whole: room for the export of a log of 2,000 years.
constexpr size_t kMostInputBytes = 64 << 20;

enum class Separator { Comma, Semicolon };

struct ImportOptions {
    std::string file;
    std::optional<int> month;
    std::optional<int> year;
    std::string map;
    std::string mapFile;
    std::optional<Separator> separator;
    bool append = false;
    bool replace = false;
    bool untilGap = false;
    bool dryRun = false;
    bool earlierNaming = false;
    std::string folder = ".";
    // A station logger's database instead of a CSV file.
    std::string station;
    int cloudCover = 0;
    int hour = 12;
    std::string zone;
    std::optional<values::UnitSystem> units;
};

int Refuse(const Streams& io, const std::string& file, int line, const std::string& message) {
    Complain(io, "import: " + file, line, message);
    return kRefused;
}

// The column map of the command line, when it gives one; a status when it cannot be read.
std::optional<int> ReadMap(const ImportOptions& options, std::optional<ColumnMap>& map, const Streams& io) {
    if (!options.map.empty()) {
        MapRead read = MapFromText(options.map);
        if (!read.map) {
            Complain(io, "import: --map: " + read.problem);
            return kBadCommandLine;
        }
        map = std::move(read.map);
    } else if (!options.mapFile.empty()) {
        const PlainFile file = ReadPlainFile(options.mapFile, kMostInputBytes);
        if (!file.read) return Refuse(io, options.mapFile, 0, file.problem);
        MapRead read = MapFromToml(file.bytes, options.mapFile);
        if (!read.map) return Refuse(io, options.mapFile, read.line, read.problem);
        map = std::move(read.map);
    }
    return std::nullopt;
}

ImportRun RunOf(const ImportOptions& options, const std::string& source) {
    const ImportMode mode = options.append    ? ImportMode::Append
                            : options.replace ? ImportMode::Replace
                                              : ImportMode::New;
    return {options.folder, source, mode, options.untilGap, options.dryRun};
}

weatherlog::Naming NamingOf(const ImportOptions& options) {
    return options.earlierNaming ? weatherlog::Naming::Earlier : weatherlog::Naming::Current;
}

// "--month 1 --year 1992", as far as they are given.
std::string GivenMonth(const ImportOptions& options) {
    std::string given;
    if (options.month) given = "--month " + std::to_string(*options.month);
    if (options.year) given += (given.empty() ? "" : " ") + std::string("--year ") + std::to_string(*options.year);
    return given;
}

int RunStationImport(const ImportOptions& options, const Streams& io) {
    if (!options.month || !options.year) {
        Complain(io, "import: --weewx needs --month and --year, the month to bring in");
        return kBadCommandLine;
    }
    std::optional<sun::ZoneInForce> zone;
    if (!options.zone.empty()) {
        if (!sun::KnownZone(options.zone)) return Refuse(io, "--tz", 0, "unknown time zone '" + options.zone + "'");
        zone.emplace(options.zone);
    }
    StationRequest request{
        options.station, *options.month, *options.year, options.hour, static_cast<int16_t>(options.cloudCover),
        options.units};
    StationDays days = DaysFromStation(request);
    if (!days.problem.empty()) return Refuse(io, options.station, 0, days.problem + ": nothing written");
    for (const std::string& warning : days.warnings) Refuse(io, options.station, 0, warning);
    for (const std::string& refusal : days.refusals) Refuse(io, options.station, 0, refusal);
    if (!days.refusals.empty()) return Refuse(io, options.station, 0, "days refused: nothing written");
    if (days.month.days.empty() && days.month.unmade.empty())
        return Refuse(io, options.station, 0,
                      "no day of " + IsoDate(*options.year, *options.month, 1).substr(0, 7) +
                          " in archive_day_outTemp: nothing written");
    Complain(io, "import: " + options.station, 0,
             "the database holds no cloud cover: every day takes " + std::to_string(options.cloudCover) +
                 " % from --cloud-cover");
    days.month.month.naming = NamingOf(options);
    return ImportMonths({days.month}, RunOf(options, options.station), io);
}

// The months the CSV file's days go into: those of the rows' dates, which --month and --year must agree with, or
// without dates the month of --month and --year. A status when they cannot be told.
std::optional<int> MonthsOf(const ImportOptions& options, std::vector<CsvDay> days, std::vector<IncomingMonth>& months,
                            const Streams& io) {
    if (days.empty()) return Refuse(io, options.file, 0, "no days to import");
    if (!days.front().month) {
        if (!options.month || !options.year) {
            Complain(io, "import: " + options.file + ": the rows carry no date: give --month and --year");
            return kBadCommandLine;
        }
        IncomingMonth month{{*options.month, static_cast<int16_t>(*options.year), NamingOf(options)}, {}, {}};
        for (CsvDay& d : days) month.days.push_back(std::move(d.day));
        months.push_back(std::move(month));
        return std::nullopt;
    }
    std::map<std::tuple<int, int, weatherlog::Naming>, IncomingMonth> byMonth;  // in date order
    for (CsvDay& d : days) {
        weatherlog::NamedMonth named = *d.month;
        if (options.earlierNaming) named.naming = weatherlog::Naming::Earlier;
        if ((options.month && *options.month != named.month) || (options.year && *options.year != named.year))
            return Refuse(io, options.file, d.day.line,
                          "the date is in " + MonthLabel(named.month, named.year) + ", but the command line gives " +
                              GivenMonth(options) + ": nothing written");
        IncomingMonth& month = byMonth[{named.year, named.month, named.naming}];
        month.month = named;
        month.days.push_back(std::move(d.day));
    }
    for (auto& [key, month] : byMonth) months.push_back(std::move(month));
    return std::nullopt;
}

int RunImport(const ImportOptions& options, const Streams& io) {
    if (!options.station.empty()) return RunStationImport(options, io);
    if (options.file.empty()) {
        Complain(io, "import: give a CSV FILE, or --weewx DATABASE (see 'nimbrel-data import --help')");
        return kBadCommandLine;
    }
    std::optional<ColumnMap> map;
    if (std::optional<int> status = ReadMap(options, map, io)) return *status;
    const PlainFile file = ReadPlainFile(options.file, kMostInputBytes);
    if (!file.read) return Refuse(io, options.file, 0, file.problem);
    const char separator = !options.separator                           ? SeparatorOf(file.bytes)
                           : *options.separator == Separator::Semicolon ? ';'
                                                                        : ',';
    CsvReader reader(file.bytes, separator);
    CsvDays days = DaysFromCsv(reader, map ? &*map : nullptr, separator == ';');
    if (!reader.Problem().empty())
        return Refuse(io, options.file, reader.ProblemLine(), reader.Problem() + ": nothing written");
    if (!days.problem.empty()) return Refuse(io, options.file, days.problemLine, days.problem + ": nothing written");
    // Refusals and warnings in the order of their lines.
    std::vector<std::pair<RowNote, bool>> notes;
    for (RowNote& note : days.refusals) notes.emplace_back(std::move(note), true);
    for (RowNote& note : days.warnings) notes.emplace_back(std::move(note), false);
    std::stable_sort(notes.begin(), notes.end(),
                     [](const auto& a, const auto& b) { return a.first.line < b.first.line; });
    for (const auto& [note, refusal] : notes) Refuse(io, options.file, note.line, note.message);
    if (!days.refusals.empty()) return Refuse(io, options.file, 0, "rows refused: nothing written");

    std::vector<IncomingMonth> months;
    if (std::optional<int> status = MonthsOf(options, std::move(days.days), months, io)) return *status;
    return ImportMonths(months, RunOf(options, options.file), io);
}

}  // namespace

void AddImportCommand(CLI::App& app) {
    auto options = std::make_shared<ImportOptions>();
    CLI::App* sub = app.add_subcommand("import", kImportHelp);
    sub->footer(
        "Without --map the CSV file has export's own columns, so that exported days\n"
        "import as they were (export --units as-stored). A row becomes the day its date\n"
        "names, in the month of that date (a file of many months is imported month by\n"
        "month, all or nothing); rows without a date take --month and --year, and the\n"
        "day of their day column or the day after the row before. A file separated by\n"
        "semicolons (found from its header, or --separator ';') takes decimal commas.\n"
        "The days must run on without a gap (--until-gap writes those before the first\n"
        "one), and each goes through the day entry's checks: a refused row is reported\n"
        "with its line, and nothing is written when any row is refused.\n"
        "With --weewx the days come from a station logger's SQLite database: its daily\n"
        "summaries of outTemp, barometer and rain, and the dry and wet bulb at --hour\n"
        "(the reading of outTemp and outHumidity nearest it, within two hours; the wet\n"
        "bulb by Stull's 2011 fit); it holds no cloud cover, which --cloud-cover gives.\n");
    CLI::Option* file =
        sub->add_option("file", options->file, "The CSV file (RFC 4180, with a header line)")->type_name("FILE");
    sub->add_option("--month", options->month,
                    "The month, 1 to 12 (default: the month of the rows' dates; needed with --weewx)")
        ->check(CLI::Range(1, 12));
    sub->add_option("--year", options->year,
                    "The year, 0 for the NOYEAR files (default: the year of the rows' dates; needed with --weewx)")
        ->check(CLI::Range(weatherlog::kFirstYear, weatherlog::kLastYear));
    CLI::Option* map = sub->add_option("--map", options->map, "Which column each field is read from: high=TempMax,...")
                           ->type_name("FIELD=COLUMN,...");
    sub->add_option("--map-file", options->mapFile, "The same as a TOML file of FIELD = \"COLUMN\" lines")
        ->type_name("FILE")
        ->excludes(map);
    CLI::Option* separator =
        AddChoiceOption(*sub, "--separator", options->separator, {{",", Separator::Comma}, {";", Separator::Semicolon}},
                        "What separates the fields: ',' or ';' (with decimal commas) (default: found from the header)");
    CLI::Option* append = sub->add_flag("--append", options->append,
                                        "Add the days after a month's last day, keeping the days it holds as they are");
    sub->add_flag("--replace", options->replace, "Rewrite a month that holds days from day 1 on")->excludes(append);
    sub->add_flag("--until-gap", options->untilGap,
                  "Write the days before the first gap, and stop there, rather than refuse the month");
    sub->add_flag("--dry-run", options->dryRun, "Show what would be written, and write nothing");
    sub->add_flag("--earlier-naming", options->earlierNaming,
                  "The month files of an earlier release (NIM 1992.JAN rather than NIM-1992.JAN)");
    AddFolderOption(*sub, options->folder);
    CLI::Option* station =
        sub->add_option("--weewx", options->station, "A station logger's SQLite database instead of a CSV file")
            ->type_name("DATABASE")
            ->excludes(file)
            ->excludes(map)
            ->excludes(separator);
    CLI::Option* cloud =
        sub->add_option("--cloud-cover", options->cloudCover,
                        "The cloud cover of every day, 0 to 100 percent, which the database does not hold")
            ->type_name("PERCENT")
            ->check(CLI::Range(0, 100))
            ->needs(station);
    station->needs(cloud);
    sub->add_option("--hour", options->hour, "The local hour of the dry and wet bulb readings, 0 to 23 (default: 12)")
        ->check(CLI::Range(0, 23))
        ->needs(station);
    sub->add_option("--tz", options->zone, "The database's time zone, an IANA name (default: the system's)")
        ->type_name("ZONE")
        ->needs(station);
    AddUnitsOption(*sub, options->units, "american or metric (default: the database's unit system)")->needs(station);
    SetAction(*sub, [options](const Streams& io) { return RunImport(*options, io); });
}

}  // namespace nimbrel::companion
