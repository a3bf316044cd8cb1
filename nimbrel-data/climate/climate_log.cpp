#include "nimbrel-data/climate/climate_log.h"

#include <algorithm>
#include <tuple>

#include "log/records/day_checks.h"
#include "nimbrel-data/climate/record_day.h"
#include "nimbrel-data/logbook/day_faults.h"
#include "nimbrel-data/logbook/day_units.h"
#include "values/civil_date.h"

namespace nimbrel::companion::climate {

namespace {

auto Key(int year, int month) { return std::tuple(year, month); }

// The month's records, read whole; nothing after a note when the file cannot be read.
std::optional<LogMonth> Read(const MonthFileEntry& entry, std::vector<std::string>* notes) {
    MonthRead read = ReadMonth(entry);
    if (!read.month) {
        if (notes) notes->push_back(entry.path + ": " + read.problem + "; left out");
        return std::nullopt;
    }
    return std::move(read.month);
}

// Days 1 to the calendar length of the month, those the file holds.
size_t DaysThatExist(const LogMonth& month) {
    return std::min<size_t>(month.days.size(), values::DaysInMonth(month.file.year, month.file.month));
}

// The first fault of a record, as check reports it; empty when it has none.
std::string FirstFault(const weatherlog::DayRecord& record) {
    const std::vector<weatherlog::DayFault> faults = weatherlog::FaultsOf(record);
    return faults.empty() ? std::string() : FaultText(faults.front(), record);
}

}  // namespace

std::optional<ClimateLog> FindClimateLog(const std::string& folder, std::string& problem) {
    MonthFolder found = FindMonthFiles(folder);
    if (!found.problem.empty()) {
        problem = found.problem;
        return std::nullopt;
    }
    ClimateLog log;
    log.notes = std::move(found.notes);
    for (MonthFileEntry& entry : found.months) {
        if (entry.year == 0) continue;
        if (!log.months.empty() &&
            Key(log.months.back().year, log.months.back().month) == Key(entry.year, entry.month)) {
            log.notes.push_back(entry.path + ": a second file for " + MonthLabel(entry.month, entry.year) +
                                ", left out: " + log.months.back().path + " is read");
            continue;
        }
        log.months.push_back(std::move(entry));
    }
    return log;
}

std::vector<MonthFileEntry> MonthsBetween(const ClimateLog& log, MonthOfYear first, MonthOfYear last) {
    std::vector<MonthFileEntry> months;
    for (const MonthFileEntry& entry : log.months) {
        const auto key = Key(entry.year, entry.month);
        if (Key(first.year, first.month) <= key && key <= Key(last.year, last.month)) months.push_back(entry);
    }
    return months;
}

UnitSystem MostUsedUnits(const std::vector<MonthFileEntry>& months) {
    UnitTally tally;
    for (const MonthFileEntry& entry : months) {
        const std::optional<LogMonth> month = Read(entry, nullptr);
        if (!month) continue;
        for (size_t n = 1; n <= DaysThatExist(*month); ++n)
            if (FirstFault(month->days[n - 1]).empty()) tally.Add(month->days[n - 1]);
    }
    return tally.MostUsed();
}

MonthDays ReadMonthDays(const MonthFileEntry& entry, UnitSystem units, std::vector<std::string>& notes) {
    MonthDays result{entry.year, entry.month, {}};
    const std::optional<LogMonth> month = Read(entry, &notes);
    if (!month) return result;
    const size_t length = DaysThatExist(*month);
    for (size_t n = 1; n <= length; ++n) {
        const std::string fault = FirstFault(month->days[n - 1]);
        if (fault.empty()) result.days.push_back(DayOfRecord(month->days[n - 1], static_cast<int>(n), units));
        else
            notes.push_back(entry.path + ": day " + std::to_string(n) + " left out: " + fault +
                            " (nimbrel-data check reports it)");
    }
    if (month->days.size() > length)
        notes.push_back(entry.path + ": " +
                        (month->days.size() == length + 1
                             ? "day " + std::to_string(length + 1)
                             : "days " + std::to_string(length + 1) + "-" + std::to_string(month->days.size())) +
                        " left out: " + MonthLabel(entry.month, entry.year) + " has " + std::to_string(length) +
                        " days");
    if (month->strayBytes > 0)
        notes.push_back(entry.path + ": " + std::to_string(month->strayBytes) + " bytes after day " +
                        std::to_string(month->days.size()) +
                        " left out: no whole record (nimbrel-data check reports it)");
    return result;
}

void ForEachMonth(const std::vector<MonthFileEntry>& months, UnitSystem units, std::vector<std::string>& notes,
                  const std::function<void(const MonthDays&)>& use) {
    for (const MonthFileEntry& entry : months) use(ReadMonthDays(entry, units, notes));
}

}  // namespace nimbrel::companion::climate
