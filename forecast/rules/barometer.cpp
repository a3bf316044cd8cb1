#include "forecast/rules/barometer.h"

#include "console/number_format.h"
#include "values/conversions.h"

namespace nimbrel::forecast {

int16_t MillibarsFromInches(double inches) {
    return static_cast<int16_t>(console::RoundHalfEven(values::MillibarsFromInches(inches)));
}

void ConvertBarometer(Observation& obs, values::UnitSystem units) {
    if (units == values::UnitSystem::American) obs.pressureMb = MillibarsFromInches(obs.pressureInHg);
    else obs.pressureInHg = values::InchesFromMillibars(obs.pressureMb);
}

}  // namespace nimbrel::forecast
