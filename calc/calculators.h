#pragma once
// The calculators reached from the main menu.
#include "shell/routines.h"
#include "shell/state.h"

namespace nimbrel::calc {

shell::MenuEntry RelativeHumidity(shell::Console& con, shell::State& state);     // R
shell::MenuEntry CloudHeight(shell::Console& con, shell::State& state);          // H
shell::MenuEntry WindChill(shell::Console& con, shell::State& state);            // W
shell::MenuEntry CelsiusToFahrenheit(shell::Console& con, shell::State& state);  // C
shell::MenuEntry FahrenheitToCelsius(shell::Console& con, shell::State& state);  // F
shell::MenuEntry SnowElevation(shell::Console& con, shell::State& state);        // S

}  // namespace nimbrel::calc
