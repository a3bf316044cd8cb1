#include "nimbrel-data/logbook/export_command.h"

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/logbook/csv.h"
#include "nimbrel-data/logbook/day_columns.h"
#include "nimbrel-data/logbook/month_files.h"

namespace nimbrel::companion {

namespace {

using nlohmann::ordered_json;

struct ExportOptions {
    std::vector<std::string> files;
    std::string folder = ".";
    std::string format = "csv";
    std::string units = "as-stored";
};

void Note(const std::string& place, const std::string& message) { Complain("export: " + place, 0, message); }

// The month files to export: those named, or every one in the folder. Names left out are noted.
std::optional<std::vector<MonthFileEntry>> MonthsToExport(const ExportOptions& options) {
    MonthFolder months = MonthFilesToRead(options.files, options.folder);
    if (!months.problem.empty()) {
        Note(options.folder, months.problem);
        return std::nullopt;
    }
    for (const std::string& note : months.notes) Complain("export: " + note);
    std::vector<MonthFileEntry> dated;
    for (MonthFileEntry& entry : months.months) {
        if (entry.year == 0) Note(entry.path, "a month without a year, left out: its days have no date");
        else dated.push_back(std::move(entry));
    }
    return dated;
}

ordered_json DayObject(const std::array<Value, kColumnCount>& values) {
    const std::vector<std::string> names = ColumnNames();
    ordered_json day = ordered_json::object();
    for (size_t i = 0; i < kColumnCount; ++i) day[names[i]] = ValueJson(values[i]);
    return day;
}

int RunExport(const ExportOptions& options) {
    const std::optional<std::vector<MonthFileEntry>> entries = MonthsToExport(options);
    if (!entries) return kRefused;
    // Every month is read before anything is written, so that a month that cannot be read leaves no half output.
    std::vector<LogMonth> months;
    for (const MonthFileEntry& entry : *entries) {
        MonthRead read = ReadMonth(entry);
        if (!read.month) {
            Note(entry.path, read.problem);
            return kRefused;
        }
        if (read.month->strayBytes > 0)
            Note(entry.path, std::to_string(read.month->strayBytes) + " bytes after day " +
                                 std::to_string(read.month->days.size()) +
                                 " left out: no whole record (nimbrel-data check reports it)");
        months.push_back(std::move(*read.month));
    }

    std::optional<values::UnitSystem> into = UnitNamed(options.units);
    std::ostream& out = std::cout;
    if (options.format == "csv") out << CsvRecord(ColumnNames());
    ordered_json document = ordered_json::array();
    for (const LogMonth& month : months) {
        for (size_t n = 1; n <= month.days.size(); ++n) {
            const RecordPlace place{month.file.name, month.file.year, month.file.month, static_cast<int>(n)};
            const auto values = DayValues(place, month.days[n - 1], into);
            if (options.format == "csv") {
                out << CsvRecord(ValueTexts(values));
            } else if (options.format == "ndjson") {
                out << DayObject(values).dump() << '\n';
            } else {
                document.push_back(DayObject(values));
            }
        }
    }
    if (options.format == "json") out << document.dump(2) << '\n';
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
    sub->add_option("--format", options->format, "csv (RFC 4180, the default), json (one document) or ndjson")
        ->check(CLI::IsMember({"csv", "json", "ndjson"}));
    sub->add_option("--units", options->units,
                    "as-stored (the default: each day in the units it was entered in), american or metric")
        ->check(CLI::IsMember({"as-stored", "american", "metric"}));
    SetAction(*sub, [options] { return RunExport(*options); });
}

}  // namespace nimbrel::companion
