#pragma once
// Reads NIMB.CFG into the current LocationRecord, running the setup dialogue (and appending its record) when the
// file holds no finished record or setup was requested. Failures go to the trap in force.
#include "shell/console/console.h"
#include "shell/state.h"

namespace nimbrel::location {

void LocationReader(shell::Console& con, shell::State& state);

}  // namespace nimbrel::location
