#pragma once
// The A key: the weather log (month selection, LogMenu and its screens).
#include "kit/routines.h"
#include "location/location_record.h"
#include "log/working_month.h"
#include "values/unit_system.h"

namespace nimbrel::weatherlog {

// The log from its month selection until the user quits to the main menu. It reads the location (the setup
// dialogue may run), keeps the month chosen in log.month, and sets `units` at the day entry's unit question and row
// by row in the month report.
kit::MenuEntry WeatherLog(console::Console& con, location::Location& location, LogSession& log,
                          values::UnitSystem& units);
// Where a trap's "day entry" outcome lands when it arose outside the log: the add-a-day screen of log.month, on a
// month file that the trap has closed.
kit::MenuEntry ResumeAtDayEntry(console::Console& con, location::Location& location, LogSession& log,
                                values::UnitSystem& units);

}  // namespace nimbrel::weatherlog
