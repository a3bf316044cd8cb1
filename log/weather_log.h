#pragma once
// The A key: the weather log (month selection, LogMenu and its screens).
#include "kit/dialogue.h"
#include "kit/routines.h"
#include "location/records/location_record.h"
#include "log/working_month.h"

namespace nimbrel::weatherlog {

// The log from its month selection until the user quits to the main menu. It reads the location (the setup
// dialogue may run), keeps the month chosen in log.month, and sets the run's `units` at the day entry's unit
// question and to the system the month report leaves.
kit::MenuEntry WeatherLog(console::Console& con, location::Location& location, LogSession& log, kit::UnitAnswer& units);
// Where a trap's "day entry" outcome lands when it arose outside the log: the add-a-day screen of log.month, on a
// month file that the trap has closed, with the system `units` holds (none before the first unit question).
kit::MenuEntry ResumeAtDayEntry(console::Console& con, location::Location& location, LogSession& log,
                                kit::UnitAnswer& units);

}  // namespace nimbrel::weatherlog
