#include "calc/formulas/wind_chill.h"
#include "calc/calculators.h"
#include "calc/raised_overflow.h"
#include "kit/routines.h"

namespace nimbrel::calc {

using console::Console;
using console::Screen;
using kit::MenuEntry;

MenuEntry WindChill(Console& con) {
    Screen& s = con.screen;
    kit::ClearWorkArea(con.screen);
    s.Line();
    s.Line();
    const int16_t temp = con.keyboard.EnterWhole("                   Enter the temp. in degrees F.: ");
    s.Line();
    const int16_t mph = con.keyboard.EnterWhole("                   Enter wind velocity in MPH: ");
    const int16_t factor = RaisedOverflow(con, WindChillFactor(temp, mph));
    s.Line();
    s.Color(console::Colour::Red);
    s.Write("                   The wind chill factor is");
    s.Number(factor);
    s.Line(
        "\xF8"
        "F");
    s.Line();
    if (temp > 91.4f) s.Line("           The result is meaningless for temps. above 91.4 degrees.");
    return kit::ReturnToMenu(con);
}

}  // namespace nimbrel::calc
