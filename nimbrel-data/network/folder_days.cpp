#include "nimbrel-data/network/folder_days.h"

#include "nimbrel-data/logbook/check_command.h"
#include "nimbrel-data/logbook/month_files.h"

namespace nimbrel::companion::network {

FolderDays ReadFolderDays(const std::string& folder) {
    FolderDays found;
    const MonthFolder files = FindMonthFiles(folder);
    if (!files.problem.empty()) {
        found.refusal = folder + ": " + files.problem;
        return found;
    }
    found.notes = files.notes;
    const MonthFileEntry* previous = nullptr;
    for (const MonthFileEntry& entry : files.months) {
        if (entry.year < 1) {
            found.notes.push_back(entry.path + ": " + MonthLabel(entry.month, entry.year) +
                                  (entry.year == 0 ? ", left out: its days have no date"
                                                   : ", left out: the database's dates start in the year 1"));
            continue;
        }
        if (previous && previous->year == entry.year && previous->month == entry.month) {
            found.refusal = entry.path + " and " + previous->name + " both hold " +
                            MonthLabel(entry.month, entry.year) + ": keep one of them";
            return found;
        }
        previous = &entry;
        const MonthRead read = ReadMonth(entry);
        if (!read.month) {
            found.refusal = entry.path + ": " + read.problem;
            return found;
        }
        const std::vector<std::string> faults = MonthFindings(*read.month);
        if (!faults.empty()) {
            found.refusal = entry.path + ": " + faults.front() +
                            (faults.size() > 1 ? " (and " + std::to_string(faults.size() - 1) + " more)" : "") +
                            "; nimbrel-data check lists the faults";
            return found;
        }
        MonthOfDays month{entry.year, entry.month, {}};
        const int length = values::DaysInMonth(entry.year, entry.month);
        for (size_t i = 0; i < read.month->days.size(); ++i) {
            const int day = static_cast<int>(i) + 1;
            if (day > length) {
                found.notes.push_back(entry.path + ": " + (day == static_cast<int>(read.month->days.size())
                                                               ? "day " + std::to_string(day) + " is"
                                                               : "days " + std::to_string(day) + " to " +
                                                                     std::to_string(read.month->days.size()) + " are") +
                                      " past the end of " + MonthLabel(entry.month, entry.year) +
                                      ", left out: no such date");
                break;
            }
            month.days.push_back({values::CivilDate{entry.year, entry.month, day}, read.month->days[i]});
        }
        found.months.push_back(std::move(month));
    }
    return found;
}

}  // namespace nimbrel::companion::network
