#include "log/records/month_files.h"

#include <filesystem>
#include <map>
#include <tuple>
#include <utility>

#include "console/cp437.h"

namespace nimbrel::weatherlog {

namespace {

// A name the program's listing would take for a month's ("NIM" and a digit in fifth place), or a NOYEAR one.
bool LooksLikeAMonth(std::string name) {
    for (char& c : name) c = console::Upper(c);
    const bool nim = name.rfind("NIM", 0) == 0 && name.size() > 4 && name[4] >= '0' && name[4] <= '9';
    return nim || name.rfind("NOYEAR", 0) == 0;
}

std::string NameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

std::optional<MonthFileEntry> MonthFileAt(const std::string& path) {
    const std::string name = NameOf(path);
    const std::optional<NamedMonth> named = MonthOfStoredName(name);
    if (!named) return std::nullopt;
    return MonthFileEntry{path, name, named->month, named->year, named->naming};
}

std::string MonthLabel(int month, int year) {
    const std::string name(MonthNameTable(month).fullName);
    return year == 0 ? name + " without a year" : name + " " + std::to_string(year);
}

MonthFolder MonthFilesAmong(const std::vector<std::string>& paths) {
    MonthFolder found;
    // The map's order is the date order.
    std::map<std::tuple<int, int, Naming>, MonthFileEntry> months;
    for (const std::string& path : paths) {
        std::optional<MonthFileEntry> entry = MonthFileAt(path);
        if (!entry) {
            if (LooksLikeAMonth(NameOf(path))) found.notes.push_back(path + ": no month file's name, left out");
            continue;
        }
        const auto key = std::tuple(entry->year, entry->month, entry->naming);
        const std::string stored = StoredName(LongName(entry->month, static_cast<int16_t>(entry->year), entry->naming));
        auto [at, inserted] = months.try_emplace(key, *entry);
        if (inserted) continue;
        if (entry->name == stored) std::swap(at->second, *entry);
        found.notes.push_back(entry->path + ": a second file for " + MonthLabel(entry->month, entry->year) +
                              " beside " + at->second.name + ", left out");
    }
    for (auto& [key, entry] : months) found.months.push_back(std::move(entry));
    return found;
}

LogMonth DecodeMonth(const MonthFileEntry& file, std::string_view bytes) {
    LogMonth month{file, {}, bytes.size() % kRecordSize};
    for (size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize)
        month.days.push_back(DecodeDay(bytes.substr(at, kRecordSize)));
    return month;
}

}  // namespace nimbrel::weatherlog
