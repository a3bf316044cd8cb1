#include "nimbrel-data/forecast/month_log.h"

#include <set>
#include <utility>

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

}  // namespace nimbrel::companion
