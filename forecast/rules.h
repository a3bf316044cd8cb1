#pragma once
// The forecast rules on the report screen and on paper.
#include "forecast/observation.h"
#include "forecast/rule_table.h"
#include "shell/console/console.h"

namespace nimbrel::forecast {

// Writes the lines of the matching rules in light blue at the cursor, one row each; writes the default line when
// no rule matched. With printing on, only the first
// matching rule (or the default line) is written, to the screen first and then to the printer; the report adds
// the printer trailer after it. Printer failures go to the trap in force.
void ApplyRules(shell::Console& con, const Observation& obs, shell::PrintJob& printout);

}  // namespace nimbrel::forecast
