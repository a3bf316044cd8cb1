#include "nimbrel-data/logbook/export_command.h"

#include <memory>
#include <string>
#include <vector>

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/logbook/day_writer.h"
#include "nimbrel-data/logbook/month_files.h"

namespace nimbrel::companion {

namespace {

// The unit system the days are written in.
enum class ExportUnits { AsStored, American, Metric };

struct ExportOptions {
    std::vector<std::string> files;
    std::string folder = ".";
    size_t format = 0;  // in ExportFormats()
    ExportUnits units = ExportUnits::AsStored;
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

int RunExport(const ExportOptions& options, const Streams& io) {
    const std::optional<std::vector<MonthFileEntry>> entries = MonthsToExport(options, io);
    if (!entries) return kRefused;
    // Every month is read before anything is written, so that a month that cannot be read leaves no half output.
    std::vector<LogMonth> months;
    for (const MonthFileEntry& entry : *entries) {
        MonthRead read = ReadMonth(entry);
        if (!read.month) {
            Note(io, entry.path, read.problem);
            return kRefused;
        }
        if (read.month->strayBytes > 0)
            Note(io, entry.path,
                 std::to_string(read.month->strayBytes) + " bytes after day " +
                     std::to_string(read.month->days.size()) +
                     " left out: no whole record (nimbrel-data check reports it)");
        months.push_back(std::move(*read.month));
    }

    const std::optional<values::UnitSystem> into = SystemOf(options.units);
    const std::unique_ptr<DayWriter> writer = ExportFormats()[options.format].make(io.out);
    writer->Begin();
    for (const LogMonth& month : months) {
        for (size_t n = 1; n <= month.days.size(); ++n) {
            const RecordPlace place{month.file.name, month.file.year, month.file.month, static_cast<int>(n)};
            writer->Day(DayValues(place, month.days[n - 1], into));
        }
    }
    writer->End();
    return kSuccess;
}

}  // namespace

void AddExportCommand(CLI::App& app) {
    auto options = std::make_shared<ExportOptions>();
    CLI::App* sub = app.add_subcommand("export", "The days of the weather log as CSV, JSON or NDJSON");
    sub->footer(
        "One row (or object) a day, with its date, its file, its unit system and every\n"
        "field of its record. Numbers are written in the shortest form that reads back\n"
        "as the stored value, with '.' decimals. Without MONTH-FILES every month file of\n"
        "the folder is exported, in date order; files without a year (NOYEAR) are left\n"
        "out, and so is a partial record after a month's last whole day.\n");
    sub->add_option("files", options->files, "Month files to export (default: every month file in the folder)")
        ->type_name("MONTH-FILES");
    AddFolderOption(*sub, options->folder);
    std::vector<std::pair<std::string, size_t>> formats;
    for (const ExportFormat& format : ExportFormats()) formats.emplace_back(format.name, formats.size());
    AddChoiceOption(*sub, "--format", options->format, formats,
                    "csv (RFC 4180, the default), json (one document) or ndjson");
    AddChoiceOption(
        *sub, "--units", options->units,
        {{"as-stored", ExportUnits::AsStored}, {"american", ExportUnits::American}, {"metric", ExportUnits::Metric}},
        "as-stored (the default: each day in the units it was entered in), american or metric");
    SetAction(*sub, [options](const Streams& io) { return RunExport(*options, io); });
}

}  // namespace nimbrel::companion
