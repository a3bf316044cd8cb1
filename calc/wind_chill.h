#pragma once
// The wind-chill factor: how cold the air feels at a given wind speed.
#include <cstdint>

#include "console/failure.h"

namespace nimbrel::calc {

// Wind-chill factor in whole degrees F for the air temperature `tempF` and the wind speed `mph` (below 3 MPH the
// wind counts as 3). The cooling power of the wind is held as a 16-bit whole number on the way; when it does not
// fit, code 6 goes to `sink` (and the power counts as 0 should the trap go on).
int16_t WindChillFactor(console::FailureSink& sink, int tempF, int mph);

}  // namespace nimbrel::calc
