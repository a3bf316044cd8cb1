#include "nimbrel-data/logbook/month_files.h"

#include <filesystem>
#include <set>
#include <utility>

#include "location/records/location_file.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/common/plain_file.h"
#include "posix/folder_names.h"

namespace nimbrel::companion {

bool ProgramDataFile(const std::string& path) {
    return MonthFileAt(path) || Upper(std::filesystem::path(path).filename().string()) == location::kFileName;
}

MonthFolder FindMonthFiles(const std::string& folder) {
    const FolderNames listed = NamesIn(folder);
    if (!listed.problem.empty()) {
        MonthFolder unread;
        unread.problem = listed.problem;
        return unread;
    }
    std::vector<std::string> paths;
    for (const std::string& name : listed.names) paths.push_back(InFolder(folder, name));
    return weatherlog::MonthFilesAmong(paths);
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
    const PlainFile bytes = ReadPlainFile(file.path, kMostRecords * kRecord + kRecord - 1);
    if (!bytes.read) {
        read.problem = bytes.tooLarge ? "holds more than " + std::to_string(kMostRecords) +
                                            " records, more than the log can count: no month file"
                                      : bytes.problem;
        return read;
    }
    read.month = weatherlog::DecodeMonth(file, bytes.bytes);
    return read;
}

std::vector<LogMonth> ReadEveryMonth(const std::string& folder) {
    std::vector<LogMonth> months;
    std::set<std::pair<int, int>> kept;  // year and month
    for (const MonthFileEntry& entry : FindMonthFiles(folder).months) {
        if (kept.count({entry.year, entry.month})) continue;
        MonthRead read = ReadMonth(entry);
        if (!read.month) continue;
        if (read.month->days.size() > weatherlog::kMonthDays) read.month->days.resize(weatherlog::kMonthDays);
        kept.insert({entry.year, entry.month});
        months.push_back(std::move(*read.month));
    }
    return months;
}

}  // namespace nimbrel::companion
