#pragma once
// The A key: the weather log (month selection, LogMenu and its screens).
#include "shell/routines.h"
#include "shell/state.h"

namespace nimbrel::weatherlog {

shell::MenuEntry WeatherLog(shell::Console& con, shell::State& state);
// Where a trap's "day entry" outcome lands when it arose outside the log: the add-a-day screen of the working
// month, on a month file that the trap has closed.
shell::MenuEntry ResumeAtDayEntry(shell::Console& con, shell::State& state);

}  // namespace nimbrel::weatherlog
