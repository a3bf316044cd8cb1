#include "forecast/barometer.h"

#include "forecast/pressure_units.h"
#include "shell/console/number_format.h"

namespace nimbrel::forecast {

int16_t MillibarsFromInches(double inches) {
    return static_cast<int16_t>(shell::RoundHalfEven(static_cast<double>(kMillibarsPerInch) * inches));
}

double InchesFromMillibars(int16_t millibars) {
    return millibars * static_cast<double>(kInchesPerThousandMillibars) / 1000;
}

void ConvertBarometer(Observation& obs, shell::UnitSystem units) {
    if (units == shell::UnitSystem::American) obs.pressureMb = MillibarsFromInches(obs.pressureInHg);
    else obs.pressureInHg = InchesFromMillibars(obs.pressureMb);
}

}  // namespace nimbrel::forecast
