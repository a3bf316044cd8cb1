#pragma once
// The forecast rules: the pressure band of the observation, its rules walked in order, the lines of each matching
// rule written in light blue at the cursor (below the report's heading); with printing on, only the first matching
// rule, on the screen and the printer alike. Sets State::saidFlag when a rule's lines are written; writes the default
// line when no rule matched.
#include "forecast/observation.h"
#include "shell/console/console.h"
#include "shell/state.h"

namespace nimbrel::forecast {

void ApplyRules(shell::Console& con, shell::State& state, const Observation& obs, bool printing);

}  // namespace nimbrel::forecast
