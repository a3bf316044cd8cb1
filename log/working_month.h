#pragma once
// The month the weather log works with while its screens are in use, and what the log keeps for the whole run.
#include <cstdint>
#include <string>

#include "console/console.h"
#include "log/records/month_file.h"

namespace nimbrel::weatherlog {

struct WorkingMonth {
    int16_t month = 0;  // 1 to 12, as typed
    int16_t year = 0;   // as typed; 0 selects the NOYEAR file
    std::string abbreviation;
    std::string monthName;
    bool earlierNaming = false;

    WorkingMonth() = default;
    WorkingMonth(int16_t m, int16_t y, bool earlier = false)
        : month(m),
          year(y),
          abbreviation(MonthNameTable(m).abbreviation),
          monthName(MonthNameTable(m).fullName),
          earlierNaming(earlier) {}
};

// What the weather log keeps for the whole run: the month chosen last, where a failure's "day entry" resumes, and
// the month report's last print answer (empty, "Y" or "N").
struct LogSession {
    WorkingMonth month;
    std::string printAnswer;
};

// The month name followed by the year printed as a number: "January 1992 ".
inline void WriteMonthAndYear(console::Console& con, const WorkingMonth& wm) {
    con.screen.Write(wm.monthName);
    con.screen.Number(wm.year);
}

}  // namespace nimbrel::weatherlog
