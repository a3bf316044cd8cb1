#pragma once
// The month report from the LogMenu's D key: every day as one row in the units of its own barometer, the
// averages and the total precipitation, on the screen and, when asked, on the printer behind a three-blank indent.
// The averages and the total are those of every day converted exactly into the system of the last row, so that a
// month of both systems averages like with like.
//
// From the print question to the return to the LogMenu the PrinterTrap is in force: a line the printer refuses
// brings its message and is lost, and the report goes on. The report reads the month file and never writes it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "kit/dialogue.h"
#include "location/records/location_record.h"
#include "log/working_month.h"
#include "values/unit_system.h"

namespace nimbrel::weatherlog {

// One day's row, without the printer indent; the month and year come from the working month.
std::string DayRow(const WorkingMonth& wm, const DayRecord& day);

// Sums over the rows shown, in one unit system. They are held in double precision, wider than the 16 bits of the
// whole-number columns, so that no month, however odd its readings, gives a wrong mean.
struct ReportSums {
    double highTemp = 0, lowTemp = 0, barometer = 0, dryBulb = 0, wetBulb = 0, precipitation = 0, cloudCover = 0;
};
// The sums of `days` with each day's readings in `units`: converted exactly, not rounded, from a day entered in the
// other system (log/records/day_readings.h), and as stored from one entered in it.
ReportSums SumsIn(const std::vector<DayRecord>& days, values::UnitSystem units);

// The averages row, and the unit system it is laid out in, which the total precipitation follows.
struct Averages {
    std::string row;
    values::UnitSystem units;
};
// The averages of `days` days (at least 1), their sums in the system of the last row, `lastRow`. A barometer mean
// below 35 is inches, and the row American; otherwise it is in `lastRow`'s system. The precipitation mean is in the
// row's.
Averages AveragesRow(const ReportSums& sums, int days, values::UnitSystem lastRow);

// Shows (and prints, on request) the first `days` days of log.month, the count the LogMenu showed. The print
// answer becomes log.printAnswer, and the run's `units` the system of each row shown, then that of the averages,
// which the next unit question shows.
void MonthReport(console::Console& con, LogSession& log, const location::LocationRecord& where, kit::UnitAnswer& units,
                 MonthFile& file, int16_t days);

}  // namespace nimbrel::weatherlog
