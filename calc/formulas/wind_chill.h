#pragma once
// The wind-chill factor: how cold the air feels at a given wind speed.
#include <cstdint>

#include "calc/formulas/checked.h"

namespace nimbrel::calc {

// Wind-chill factor in whole degrees F for the air temperature `tempF` and the wind speed `mph` (below 3 MPH the
// wind counts as 3). The cooling power of the wind is held as a 16-bit whole number on the way: it, or the factor,
// not fitting one is an overflow.
Checked<int16_t> WindChillFactor(int tempF, int mph);

}  // namespace nimbrel::calc
