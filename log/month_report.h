#pragma once
// The month report from the LogMenu's D key: every day as one row in the units of its own barometer, the
// averages and the total precipitation, on the screen and, when asked, on the printer behind a three-blank indent.
//
// From the print question to the return to the LogMenu the PrinterTrap is in force: a line the printer refuses
// brings its message and is lost, and the report goes on. The report reads the month file and never writes it.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "kit/dialogue.h"
#include "location/records/location_record.h"
#include "log/working_month.h"
#include "values/unit_system.h"

namespace nimbrel::weatherlog {

// One day's row, without the printer indent; the month and year come from the working month.
std::string DayRow(const WorkingMonth& wm, const DayRecord& day);

// Sums over the rows shown. The whole-number columns are summed wider than their 16 bits, so that no month,
// however odd its readings, gives a wrong mean.
struct ReportSums {
    int64_t highTemp = 0, lowTemp = 0, dryBulb = 0, wetBulb = 0, cloudCover = 0;
    double barometer = 0, precipitation = 0;
    void Add(const DayRecord& day);
};

// The averages row, and the unit system it is laid out in, which the total precipitation follows.
struct Averages {
    std::string row;
    values::UnitSystem units;
};
// The averages of `days` days (at least 1) after a last row in `lastRow`'s system. A barometer mean below 35 is
// inches, and the row American; otherwise it is in `lastRow`'s system. The precipitation mean is in the row's.
Averages AveragesRow(const ReportSums& sums, int days, values::UnitSystem lastRow);

// Shows (and prints, on request) the first `days` days of log.month, the count the LogMenu showed. The print
// answer becomes log.printAnswer, and the run's `units` the system of each row shown, then that of the averages,
// which the next unit question shows.
void MonthReport(console::Console& con, LogSession& log, const location::LocationRecord& where, kit::UnitAnswer& units,
                 MonthFile& file, int16_t days);

}  // namespace nimbrel::weatherlog
