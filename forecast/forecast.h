#pragma once
// The G key: observation dialogue, forecast rules and report.
#include "shell/routines.h"
#include "shell/state.h"

namespace nimbrel::forecast {

shell::MenuEntry GetForecast(shell::Console& con, shell::State& state);

}  // namespace nimbrel::forecast
