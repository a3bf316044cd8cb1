#include "nimbrel-data/logbook/export_command.h"

#include <memory>
#include <string>
#include <vector>

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/logbook/day_units.h"
#include "nimbrel-data/logbook/day_writer.h"
#include "nimbrel-data/logbook/month_files.h"

namespace nimbrel::companion {

namespace {

// The unit system the days are written in: each day's own, or one for all.
enum class ExportUnits { AsStored, American, Metric };

struct ExportOptions {
    std::vector<std::string> files;
    std::string folder = ".";
    size_t format = 0;                 // in ExportFormats()
    std::optional<ExportUnits> units;  // when not given, the system most days were entered in
};

void Note(const Streams& io, const std::string& place, const std::string& message) {
    Complain(io, "export: " + place, 0, message);
}

// The month files to export: those named, or every one in the folder. Names left out are noted.
std::optional<std::vector<MonthFileEntry>> MonthsToExport(const ExportOptions& options, const Streams& io) {
    MonthFolder months = MonthFilesToRead(options.files, options.folder);
    if (!months.problem.empty()) {
        Note(io, options.folder, months.problem);
        return std::nullopt;
    }
    for (const std::string& note : months.notes) Complain(io, "export: " + note);
    std::vector<MonthFileEntry> dated;
    for (MonthFileEntry& entry : months.months) {
        if (entry.year == 0) Note(io, entry.path, "a month without a year, left out: its days have no date");
        else dated.push_back(std::move(entry));
    }
    return dated;
}

std::optional<values::UnitSystem> SystemOf(ExportUnits units) {
    switch (units) {
        case ExportUnits::American: return values::UnitSystem::American;
        case ExportUnits::Metric: return values::UnitSystem::Metric;
        case ExportUnits::AsStored: break;
    }
    return std::nullopt;
}

// The first pass: every month is read whole before anything is written, so that a month that cannot be read
// leaves no half output; the days are counted by unit system and nothing of them is kept. The system most days
// were entered in, or nothing after a month's message.
std::optional<values::UnitSystem> CheckMonths(const std::vector<MonthFileEntry>& entries, const Streams& io) {
    UnitTally tally;
    for (const MonthFileEntry& entry : entries) {
        const MonthRead read = ReadMonth(entry);
        if (!read.month) {
            Note(io, entry.path, read.problem);
            return std::nullopt;
        }
        if (read.month->strayBytes > 0)
            Note(io, entry.path,
                 std::to_string(read.month->strayBytes) + " bytes after day " +
                     std::to_string(read.month->days.size()) +
                     " left out: no whole record (nimbrel-data check reports it)");
        for (const weatherlog::DayRecord& day : read.month->days) tally.Add(day);
    }
    return tally.MostUsed();
}

int RunExport(const ExportOptions& options, const Streams& io) {
    const std::optional<std::vector<MonthFileEntry>> entries = MonthsToExport(options, io);
    if (!entries) return kRefused;
    const std::optional<values::UnitSystem> most = CheckMonths(*entries, io);
    if (!most) return kRefused;
    const std::optional<values::UnitSystem> into = options.units ? SystemOf(*options.units) : most;

    // The second pass: a month at a time, read again and written as it is read.
    const std::unique_ptr<DayWriter> writer = ExportFormats()[options.format].make(io.out);
    writer->Begin();
    for (const MonthFileEntry& entry : *entries) {
        const MonthRead read = ReadMonth(entry);
        if (!read.month) {  // it changed since the first pass
            Note(io, entry.path, read.problem + "; the export stops here, unfinished");
            return kRefused;
        }
        const std::vector<weatherlog::DayRecord>& days = read.month->days;
        for (size_t n = 1; n <= days.size(); ++n)
            writer->Day(DayValues({entry.name, entry.year, entry.month, static_cast<int>(n)}, days[n - 1], into));
    }
    writer->End();
    return kSuccess;
}

}  // namespace

void AddExportCommand(CLI::App& app) {
    auto options = std::make_shared<ExportOptions>();
    CLI::App* sub = app.add_subcommand("export", "The days of the weather log as CSV, JSON or NDJSON");
    sub->footer(
        "One row (or object) a day, with its date, its file, the unit system it is\n"
        "written in and every field of its record. By default every day is written in\n"
        "the system most days were entered in, converted where it was entered in the\n"
        "other and rounded as readings are read (0.1 degree, 0.01 in or 0.1 mm, 0.01\n"
        "inHg or 0.1 mb). With --units as-stored each day keeps its own system and its\n"
        "stored values, in the shortest form that reads back as them: the form that\n"
        "import takes back byte for byte. Numbers have '.' decimals; a reading that is\n"
        "no number (a damaged month) is an empty CSV field and JSON null. Without\n"
        "MONTH-FILES every month file of the folder is exported, in date order; files\n"
        "without a year (NOYEAR) are left out, and so is a partial record after a\n"
        "month's last whole day.\n");
    sub->add_option("files", options->files,
                    "Month files to export (default: every month file in the folder; a name without a folder in that "
                    "of --folder)")
        ->type_name("MONTH-FILES");
    AddFolderOption(*sub, options->folder);
    std::vector<std::pair<std::string, size_t>> formats;
    for (const ExportFormat& format : ExportFormats()) formats.emplace_back(format.name, formats.size());
    AddChoiceOption(*sub, "--format", options->format, formats,
                    "csv (RFC 4180, the default), json (one document) or ndjson");
    AddChoiceOption(
        *sub, "--units", options->units,
        {{"as-stored", ExportUnits::AsStored}, {"american", ExportUnits::American}, {"metric", ExportUnits::Metric}},
        "american or metric (default: the system most days were entered in), or as-stored (each day in the "
        "units it was entered in)");
    SetAction(*sub, [options](const Streams& io) { return RunExport(*options, io); });
}

}  // namespace nimbrel::companion
