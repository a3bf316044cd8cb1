#pragma once
// The last stage of a forecast: the print question, the barometer in the other unit, the report heading on the
// screen (and the printed form's heading on paper), the forecast rules, and the trailer of the printed form.
#include <string>
#include <string_view>

#include "console/clock.h"
#include "forecast/rules/observation.h"
#include "kit/routines.h"
#include "values/unit_system.h"

namespace nimbrel::forecast {

// Today's date in the heading: mm-dd-yyyy.
std::string HeadingDate(const console::Date& date);

// Asks whether to print ("y" or "Y" prints, after a key when the printer is ready; Escape alone goes back to the top
// of the main menu; anything else does not print), fills in the barometer's other unit, writes the report and ends
// with ReturnToMenu. Printer failures go to the trap in force: a fault costs the line, other failures end the
// forecast at the main menu.
// `obs` holds the barometer in `units`; `city` names the heading.
kit::MenuEntry Report(console::Console& con, std::string_view city, values::UnitSystem units, Observation obs);

}  // namespace nimbrel::forecast
