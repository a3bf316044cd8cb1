#include "nimbrel-data/logbook/import_command.h"

#include <memory>
#include <optional>
#include <string>

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/common/plain_file.h"
#include "nimbrel-data/logbook/column_map.h"
#include "nimbrel-data/logbook/csv.h"
#include "nimbrel-data/logbook/csv_days.h"
#include "nimbrel-data/logbook/month_import.h"
#include "nimbrel-data/logbook/station_days.h"
#include "nimbrel-data/sun/zone.h"

namespace nimbrel::companion {

namespace {

constexpr size_t kMostInputBytes = 16 << 20;

struct ImportOptions {
    std::string file;
    int month = 0;
    int year = 0;
    std::string map;
    std::string mapFile;
    bool append = false;
    bool replace = false;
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

ImportTarget TargetOf(const ImportOptions& options) {
    return {options.folder, options.month, static_cast<int16_t>(options.year),
            options.earlierNaming ? weatherlog::Naming::Earlier : weatherlog::Naming::Current};
}

ImportRun RunOf(const ImportOptions& options, const std::string& source) {
    const ImportMode mode = options.append    ? ImportMode::Append
                            : options.replace ? ImportMode::Replace
                                              : ImportMode::New;
    return {source, mode, options.dryRun};
}

int RunStationImport(const ImportOptions& options, const Streams& io) {
    std::optional<sun::ZoneInForce> zone;
    if (!options.zone.empty()) {
        if (!sun::KnownZone(options.zone)) return Refuse(io, "--tz", 0, "unknown time zone '" + options.zone + "'");
        zone.emplace(options.zone);
    }
    StationRequest request{
        options.station, options.month, options.year, options.hour, static_cast<int16_t>(options.cloudCover),
        options.units};
    const StationDays days = DaysFromStation(request);
    if (!days.problem.empty()) return Refuse(io, options.station, 0, days.problem + ": nothing written");
    for (const std::string& refusal : days.refusals) Refuse(io, options.station, 0, refusal);
    if (!days.refusals.empty()) return Refuse(io, options.station, 0, "days refused: nothing written");
    if (days.days.empty())
        return Refuse(io, options.station, 0,
                      "no day of " + IsoDate(options.year, options.month, 1).substr(0, 7) +
                          " in archive_day_outTemp: nothing written");
    Complain(io, "import: " + options.station, 0,
             "the database holds no cloud cover: every day takes " + std::to_string(options.cloudCover) +
                 " % from --cloud-cover");
    return ImportIntoMonth(TargetOf(options), days.days, RunOf(options, options.station), io);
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
    const CsvTable table = ReadCsv(file.bytes);
    if (!table.problem.empty()) return Refuse(io, options.file, table.problemLine, table.problem + ": nothing written");
    const CsvDays days = DaysFromCsv(table, map ? &*map : nullptr);
    if (!days.problem.empty()) return Refuse(io, options.file, days.problemLine, days.problem + ": nothing written");
    for (const RowRefusal& refusal : days.refusals) Refuse(io, options.file, refusal.line, refusal.message);
    if (!days.refusals.empty()) return Refuse(io, options.file, 0, "rows refused: nothing written");

    return ImportIntoMonth(TargetOf(options), days.days, RunOf(options, options.file), io);
}

}  // namespace

void AddImportCommand(CLI::App& app) {
    auto options = std::make_shared<ImportOptions>();
    CLI::App* sub =
        app.add_subcommand("import", "A month of days into the weather log, from a CSV file or a station's database");
    sub->footer(
        "Without --map the CSV file has export's own columns, so that an exported month\n"
        "imports as it was. A row becomes the day its day column (or its date's day)\n"
        "names; the month and the year are the options'. The days must run on without a\n"
        "gap, and each goes through the day entry's checks: a refused row is reported\n"
        "with its line, and nothing is written when any row is refused.\n"
        "With --weewx the days come from a station logger's SQLite database: its daily\n"
        "summaries of outTemp, barometer and rain, and the dry and wet bulb at --hour\n"
        "(the reading of outTemp and outHumidity nearest it, the wet bulb by Stull's\n"
        "2011 fit); it holds no cloud cover, which --cloud-cover gives.\n");
    CLI::Option* file =
        sub->add_option("file", options->file, "The CSV file (RFC 4180, with a header line)")->type_name("FILE");
    sub->add_option("--month", options->month, "The month, 1 to 12")->required()->check(CLI::Range(1, 12));
    sub->add_option("--year", options->year, "The year (0 for the NOYEAR files)")
        ->required()
        ->check(CLI::Range(weatherlog::kFirstYear, weatherlog::kLastYear));
    CLI::Option* map = sub->add_option("--map", options->map, "Which column each field is read from: high=TempMax,...")
                           ->type_name("FIELD=COLUMN,...");
    sub->add_option("--map-file", options->mapFile, "The same as a TOML file of FIELD = \"COLUMN\" lines")
        ->type_name("FILE")
        ->excludes(map);
    CLI::Option* append =
        sub->add_flag("--append", options->append, "Go on after the last day of a month that holds days");
    sub->add_flag("--replace", options->replace, "Rewrite a month that holds days from day 1 on")->excludes(append);
    sub->add_flag("--dry-run", options->dryRun, "Show what would be written, and write nothing");
    sub->add_flag("--earlier-naming", options->earlierNaming,
                  "The month file of an earlier release (NIM 1992.JAN rather than NIM-1992.JAN)");
    AddFolderOption(*sub, options->folder);
    CLI::Option* station =
        sub->add_option("--weewx", options->station, "A station logger's SQLite database instead of a CSV file")
            ->type_name("DATABASE")
            ->excludes(file)
            ->excludes(map);
    CLI::Option* cloud = sub->add_option("--cloud-cover", options->cloudCover,
                                         "The cloud cover of every day, in percent, which the database does not hold")
                             ->type_name("PERCENT")
                             ->check(CLI::Range(-32768, 32767))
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
