#pragma once
// The calculators reached from the main menu.
#include "kit/routines.h"

namespace nimbrel::calc {

kit::MenuEntry RelativeHumidity(console::Console& con);     // R
kit::MenuEntry CloudHeight(console::Console& con);          // H
kit::MenuEntry WindChill(console::Console& con);            // W
kit::MenuEntry CelsiusToFahrenheit(console::Console& con);  // C
kit::MenuEntry FahrenheitToCelsius(console::Console& con);  // F
kit::MenuEntry SnowElevation(console::Console& con);        // S

}  // namespace nimbrel::calc
