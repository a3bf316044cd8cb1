#include "nimbrel-data/import_command.h"

#include <memory>
#include <optional>
#include <string>

#include "nimbrel-data/column_map.h"
#include "nimbrel-data/conventions.h"
#include "nimbrel-data/csv.h"
#include "nimbrel-data/csv_days.h"
#include "nimbrel-data/month_import.h"
#include "nimbrel-data/plain_file.h"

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
};

int Refuse(const std::string& file, int line, const std::string& message) {
    Complain("import: " + file, line, message);
    return kRefused;
}

// The column map of the command line, when it gives one; a status when it cannot be read.
std::optional<int> ReadMap(const ImportOptions& options, std::optional<ColumnMap>& map) {
    if (!options.map.empty()) {
        MapRead read = MapFromText(options.map);
        if (!read.map) {
            Complain("import: --map: " + read.problem);
            return kBadCommandLine;
        }
        map = std::move(read.map);
    } else if (!options.mapFile.empty()) {
        const PlainFile file = ReadPlainFile(options.mapFile, kMostInputBytes);
        if (!file.read) return Refuse(options.mapFile, 0, file.problem);
        MapRead read = MapFromToml(file.bytes, options.mapFile);
        if (!read.map) return Refuse(options.mapFile, read.line, read.problem);
        map = std::move(read.map);
    }
    return std::nullopt;
}

int RunImport(const ImportOptions& options) {
    std::optional<ColumnMap> map;
    if (std::optional<int> status = ReadMap(options, map)) return *status;
    const PlainFile file = ReadPlainFile(options.file, kMostInputBytes);
    if (!file.read) return Refuse(options.file, 0, file.problem);
    const CsvTable table = ReadCsv(file.bytes);
    if (!table.problem.empty()) return Refuse(options.file, table.problemLine, table.problem + ": nothing written");
    const CsvDays days = DaysFromCsv(table, map ? &*map : nullptr);
    if (!days.problem.empty()) return Refuse(options.file, days.problemLine, days.problem + ": nothing written");
    for (const RowRefusal& refusal : days.refusals) Refuse(options.file, refusal.line, refusal.message);
    if (!days.refusals.empty()) return Refuse(options.file, 0, "rows refused: nothing written");

    const ImportTarget target{options.folder, options.month, static_cast<int16_t>(options.year),
                              options.earlierNaming ? weatherlog::Naming::Earlier : weatherlog::Naming::Current};
    const ImportMode mode = options.append    ? ImportMode::Append
                            : options.replace ? ImportMode::Replace
                                              : ImportMode::New;
    return ImportIntoMonth(target, days.days, {options.file, mode, options.dryRun});
}

}  // namespace

void AddImportCommand(CLI::App& app) {
    auto options = std::make_shared<ImportOptions>();
    CLI::App* sub = app.add_subcommand("import", "A month of days into the weather log, from a CSV file");
    sub->footer(
        "Without --map the CSV file has export's own columns, so that an exported month\n"
        "imports as it was. A row becomes the day its day column (or its date's day)\n"
        "names; the month and the year are the options'. The days must run on without a\n"
        "gap, and each goes through the day entry's checks: a refused row is reported\n"
        "with its line, and nothing is written when any row is refused.\n");
    sub->add_option("file", options->file, "The CSV file (RFC 4180, with a header line)")
        ->type_name("FILE")
        ->required();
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
    sub->add_option("--folder", options->folder, "The folder of the weather log (default: the current folder)")
        ->type_name("DIR");
    SetAction(*sub, [options] { return RunImport(*options); });
}

}  // namespace nimbrel::companion
