/*
 * Gives the six calculator entry points bodies that return MenuEntry::Top at once: they leave the
 * console and the state untouched, ask for no reading and show no result.
 */
#include "calc/calculators.h"

namespace nimbrel::calc {

using shell::MenuEntry;
MenuEntry RelativeHumidity(shell::Console&, shell::State&) { return MenuEntry::Top; }
MenuEntry CloudHeight(shell::Console&, shell::State&) { return MenuEntry::Top; }
MenuEntry WindChill(shell::Console&, shell::State&) { return MenuEntry::Top; }
MenuEntry CelsiusToFahrenheit(shell::Console&, shell::State&) { return MenuEntry::Top; }
MenuEntry FahrenheitToCelsius(shell::Console&, shell::State&) { return MenuEntry::Top; }
MenuEntry SnowElevation(shell::Console&, shell::State&) { return MenuEntry::Top; }

}  // namespace nimbrel::calc
