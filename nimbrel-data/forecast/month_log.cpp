#include "nimbrel-data/forecast/month_log.h"

#include <set>
#include <utility>

#include "nimbrel-data/forecast/verification.h"
#include "nimbrel-data/logbook/month_files.h"

namespace nimbrel::companion {

std::vector<LoggedMonth> LoadMonths(const std::filesystem::path& dir) {
    std::vector<LoggedMonth> months;
    std::set<std::pair<int, int>> kept;  // year and month
    // In date order, this release's naming before the earlier one: where both hold a month, the first read counts.
    for (const MonthFileEntry& entry : FindMonthFiles(dir.string()).months) {
        if (kept.count({entry.year, entry.month})) continue;
        MonthRead read = ReadMonth(entry);
        if (!read.month) continue;  // a file that cannot be read is left out
        std::vector<weatherlog::DayRecord>& days = read.month->days;
        if (days.size() > weatherlog::kMonthDays) days.resize(weatherlog::kMonthDays);
        kept.insert({entry.year, entry.month});
        months.push_back({entry.month, entry.year, std::move(days)});
    }
    return months;
}

std::optional<double> MonthClimate::Share() const {
    return kept > 0 ? std::optional<double>(static_cast<double>(wet) / kept) : std::nullopt;
}

LogDays::LogDays(const std::vector<LoggedMonth>& months) {
    for (const LoggedMonth& m : months) {
        months_[{m.year, m.month}] = m.days;
        MonthClimate& climate = climates_[m.month];
        for (const weatherlog::DayRecord& day : m.days) {
            climate.wet += Wet(day);
            ++climate.kept;
        }
    }
}

const weatherlog::DayRecord* LogDays::Day(values::CivilDate date) const {
    if (date.year < 1) return nullptr;  // year 0 is a NOYEAR file's, whose days have no date
    const auto it = months_.find({date.year, date.month});
    if (it == months_.end() || date.day > static_cast<int>(it->second.size())) return nullptr;
    return &it->second[static_cast<size_t>(date.day - 1)];
}

MonthClimate LogDays::Climate(int month) const {
    const auto it = climates_.find(month);
    return it == climates_.end() ? MonthClimate{} : it->second;
}

}  // namespace nimbrel::companion
