#include "nimbrel-data/logbook/month_files.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>

#include "location/location_file.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/common/plain_file.h"
#include "posix/folder_names.h"

namespace nimbrel::companion {

namespace {

using weatherlog::Naming;

std::optional<MonthFileEntry> EntryFor(const std::string& path, const std::string& name) {
    const std::optional<weatherlog::NamedMonth> named = weatherlog::MonthOfStoredName(name);
    if (!named) return std::nullopt;
    return MonthFileEntry{path, name, named->month, named->year, named->naming};
}

// A name the program's listing would take for a month's ("NIM" and a digit in fifth place), or a NOYEAR one.
bool LooksLikeAMonth(const std::string& name) {
    const std::string upper = Upper(name);
    const bool nim = upper.rfind("NIM", 0) == 0 && upper.size() > 4 && upper[4] >= '0' && upper[4] <= '9';
    return nim || upper.rfind("NOYEAR", 0) == 0;
}

}  // namespace

std::optional<MonthFileEntry> MonthFileAt(const std::string& path) {
    return EntryFor(path, std::filesystem::path(path).filename().string());
}

std::string MonthLabel(int month, int year) {
    const std::string name(weatherlog::MonthNameTable(month).fullName);
    return year == 0 ? name + " without a year" : name + " " + std::to_string(year);
}

bool ProgramDataFile(const std::string& path) {
    return MonthFileAt(path) || Upper(std::filesystem::path(path).filename().string()) == location::kFileName;
}

MonthFolder FindMonthFiles(const std::string& folder) {
    MonthFolder found;
    const FolderNames listed = NamesIn(folder);
    if (!listed.problem.empty()) {
        found.problem = listed.problem;
        return found;
    }

    // One file for each month, as the program opens it: the name in the stored letter case first, otherwise the
    // first of the others. The map's order is the date order.
    std::map<std::tuple<int, int, Naming>, MonthFileEntry> months;
    for (const std::string& name : listed.names) {
        const std::string path = InFolder(folder, name);
        std::optional<MonthFileEntry> entry = EntryFor(path, name);
        if (!entry) {
            if (LooksLikeAMonth(name)) found.notes.push_back(path + ": no month file's name, left out");
            continue;
        }
        const auto key = std::tuple(entry->year, entry->month, entry->naming);
        const std::string stored = weatherlog::StoredName(
            weatherlog::LongName(entry->month, static_cast<int16_t>(entry->year), entry->naming));
        auto [at, inserted] = months.try_emplace(key, *entry);
        if (inserted) continue;
        if (name == stored) std::swap(at->second, *entry);
        found.notes.push_back(entry->path + ": a second file for " + MonthLabel(entry->month, entry->year) +
                              " beside " + at->second.name + ", left out");
    }
    for (auto& [key, entry] : months) found.months.push_back(std::move(entry));
    return found;
}

std::string MonthFilePath(const std::string& given, const std::string& folder) {
    if (given.find('/') != std::string::npos) return given;
    return InFolder(folder, posix::FindIgnoringCase(folder.empty() ? "." : folder, given).name.value_or(given));
}

MonthFolder MonthFilesToRead(const std::vector<std::string>& paths, const std::string& folder) {
    if (paths.empty()) return FindMonthFiles(folder);
    MonthFolder named;
    for (const std::string& path : paths) {
        if (std::optional<MonthFileEntry> entry = MonthFileAt(MonthFilePath(path, folder)))
            named.months.push_back(std::move(*entry));
        else named.notes.push_back(path + ": no month file's name, left out");
    }
    return named;
}

MonthRead ReadMonth(const MonthFileEntry& file) {
    constexpr size_t kRecord = weatherlog::kRecordSize;
    MonthRead read;
    PlainFile bytes = ReadPlainFile(file.path, kMostRecords * kRecord + kRecord - 1);
    if (!bytes.read) {
        read.problem = bytes.tooLarge ? "holds more than " + std::to_string(kMostRecords) +
                                            " records, more than the log can count: no month file"
                                      : bytes.problem;
        return read;
    }
    LogMonth month{file, {}, bytes.bytes.size() % kRecord};
    const std::string_view all = bytes.bytes;
    for (size_t at = 0; at + kRecord <= all.size(); at += kRecord)
        month.days.push_back(weatherlog::DecodeDay(all.substr(at, kRecord)));
    read.month = std::move(month);
    return read;
}

}  // namespace nimbrel::companion
