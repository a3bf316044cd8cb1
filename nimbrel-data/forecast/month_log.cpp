#include "nimbrel-data/forecast/month_log.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <tuple>
#include <utility>

namespace nimbrel::companion {

namespace {

using weatherlog::Naming;

// Upper case, as the 8.3 file system stores names: the command runs in the "C" locale, where only a to z change.
std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

bool IsNamed(std::string_view upper, int month, int year, Naming naming) {
    return weatherlog::StoredName(weatherlog::LongName(month, static_cast<int16_t>(year), naming)) == upper;
}

std::vector<weatherlog::DayRecord> ReadDays(const std::filesystem::path& path) {
    std::vector<weatherlog::DayRecord> days;
    std::ifstream in(path, std::ios::binary);
    std::string record(weatherlog::kRecordSize, '\0');
    while (days.size() < weatherlog::kMonthDays && in.read(record.data(), weatherlog::kRecordSize))
        days.push_back(weatherlog::DecodeDay(record));
    return days;
}

}  // namespace

std::optional<MonthOfFile> MonthOfName(std::string_view name) {
    const std::string upper = Upper(name);
    for (int month = 1; month <= 12; ++month)
        if (IsNamed(upper, month, 0, Naming::Current)) return MonthOfFile{month, 0, Naming::Current};
    if (upper.rfind("NIM", 0) != 0) return std::nullopt;
    // The year's digits follow "NIM-" or "NIM " (or "NIM" and its minus sign), up to the month's letters; the 8.3
    // name may have put its period among them.
    std::string rest;
    for (char c : upper.substr(3))
        if (c != '.') rest += c;
    size_t at = 0;
    while (at < rest.size() && at < 2 && (rest[at] == '-' || rest[at] == ' ')) ++at;
    int digits = 0;
    const auto [end, error] = std::from_chars(rest.data() + at, rest.data() + rest.size(), digits);
    if (error != std::errc{} || digits > weatherlog::kLastYear) return std::nullopt;
    for (Naming naming : {Naming::Current, Naming::Earlier}) {
        for (int year : {digits, -digits}) {
            if (year == 0 || year < weatherlog::kFirstYear) continue;
            for (int month = 1; month <= 12; ++month)
                if (IsNamed(upper, month, year, naming)) return MonthOfFile{month, year, naming};
        }
    }
    return std::nullopt;
}

std::vector<LoggedMonth> LoadMonths(const std::filesystem::path& dir) {
    // For each month and year, the file that counts: this release's convention first, then the name in capitals.
    using Rank = std::tuple<bool, bool, std::string>;
    std::map<std::pair<int, int>, std::pair<Rank, std::filesystem::path>> chosen;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename().string();
        const std::optional<MonthOfFile> month = MonthOfName(name);
        if (!month || !entry.is_regular_file(error)) continue;
        Rank rank{month->naming != Naming::Current, name != Upper(name), name};
        auto [it, added] = chosen.try_emplace({month->year, month->month}, rank, entry.path());
        if (!added && rank < it->second.first) it->second = {rank, entry.path()};
    }
    std::vector<LoggedMonth> months;
    for (const auto& [key, file] : chosen)
        months.push_back({key.second, key.first, ReadDays(file.second)});
    return months;
}

}  // namespace nimbrel::companion
