#pragma once
// The calculators reached from the main menu.
#include "shell/routines.h"

namespace nimbrel::calc {

shell::MenuEntry RelativeHumidity(shell::Console& con);     // R
shell::MenuEntry CloudHeight(shell::Console& con);          // H
shell::MenuEntry WindChill(shell::Console& con);            // W
shell::MenuEntry CelsiusToFahrenheit(shell::Console& con);  // C
shell::MenuEntry FahrenheitToCelsius(shell::Console& con);  // F
shell::MenuEntry SnowElevation(shell::Console& con);        // S

}  // namespace nimbrel::calc
