#include "calc/wind_chill.h"

#include <algorithm>
#include <cmath>

#include "calc/calculators.h"
#include "kit/routines.h"

namespace nimbrel::calc {

using console::Console;
using console::Screen;
using kit::MenuEntry;

int16_t WindChillFactor(console::FailureSink& sink, int tempF, int mph) {
    const float metresPerSecond = 0.447f * static_cast<float>(std::max(mph, 3));
    const float f = 10.0f * std::sqrt(metresPerSecond) - metresPerSecond + 10.45f;
    const int16_t coolingPower = console::StoreWhole(sink, f * (91.4f - static_cast<float>(tempF)) * 0.5555556f);
    return console::StoreWhole(sink, static_cast<float>(coolingPower - 1112) / -12.2f);
}

MenuEntry WindChill(Console& con) {
    Screen& s = con.screen;
    kit::ClearWorkArea(con.screen);
    s.Line();
    s.Line();
    const int16_t temp = con.keyboard.EnterWhole("                   Enter the temp. in degrees F.: ");
    s.Line();
    const int16_t mph = con.keyboard.EnterWhole("                   Enter wind velocity in MPH: ");
    const int16_t factor = WindChillFactor(con, temp, mph);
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
