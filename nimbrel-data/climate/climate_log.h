#pragma once
// The weather log as the climate answers read it: the dated month files of a folder in date order, read one at a
// time into days (day_row.h) in one unit system, so that no more than a month of days is held at once.
//
// What cannot be read is left out of the figures with a note, one line starting with the file's path: a file that
// cannot be read, a second file for one month (of the two namings, the current one is read), a partial record after
// the last whole day, a day whose record holds a fault as `check` sees it, a day past the month's calendar length
// (a February file holds up to 31). Files without a year (NOYEAR) never count.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "nimbrel-data/climate/day_row.h"
#include "nimbrel-data/logbook/month_files.h"

namespace nimbrel::companion::climate {

struct ClimateLog {
    std::vector<MonthFileEntry> months;  // dated, in date order, one a month
    std::vector<std::string> notes;      // what was left out of the folder's listing, and why
};
// The month files of `folder`, by name only; nothing when the folder cannot be read, `problem` saying why.
std::optional<ClimateLog> FindClimateLog(const std::string& folder, std::string& problem);

// The months of `log` from `first` to `last` (year and month, both included).
struct MonthOfYear {
    int year = 0, month = 1;
};
std::vector<MonthFileEntry> MonthsBetween(const ClimateLog& log, MonthOfYear first, MonthOfYear last);

// The unit system most of the days of `months` that count were entered in (UnitTally, day_units.h).
UnitSystem MostUsedUnits(const std::vector<MonthFileEntry>& months);

struct MonthDays {
    int year = 0, month = 1;
    std::vector<Day> days;  // in day order; a day missing is not there
};
// The days of `entry` in `units`; what was left out is added to `notes`.
MonthDays ReadMonthDays(const MonthFileEntry& entry, UnitSystem units, std::vector<std::string>& notes);

// Each of `months` read in turn and handed to `use`.
void ForEachMonth(const std::vector<MonthFileEntry>& months, UnitSystem units, std::vector<std::string>& notes,
                  const std::function<void(const MonthDays&)>& use);

}  // namespace nimbrel::companion::climate
