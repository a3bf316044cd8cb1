#include "forecast/barometer.h"

#include "console/number_format.h"
#include "forecast/pressure_units.h"

namespace nimbrel::forecast {

int16_t MillibarsFromInches(double inches) {
    return static_cast<int16_t>(console::RoundHalfEven(static_cast<double>(kMillibarsPerInch) * inches));
}

double InchesFromMillibars(int16_t millibars) {
    return millibars * static_cast<double>(kInchesPerThousandMillibars) / 1000;
}

void ConvertBarometer(Observation& obs, values::UnitSystem units) {
    if (units == values::UnitSystem::American) obs.pressureMb = MillibarsFromInches(obs.pressureInHg);
    else obs.pressureInHg = InchesFromMillibars(obs.pressureMb);
}

}  // namespace nimbrel::forecast
