#include <string_view>

#include "calc/calculators.h"
#include "calc/formulas/psychrometer.h"
#include "calc/formulas/relative_humidity.h"
#include "kit/colours.h"
#include "kit/routines.h"

namespace nimbrel::calc {

using console::Console;
using console::Screen;
using kit::MenuEntry;

namespace {

constexpr std::string_view kOutOfRange = "           The temp. must lie between 33 and 120 Degrees F.!";
constexpr std::string_view kImpossible = "                    Hey that's impossible, read them again.";
constexpr std::string_view kFreezing = "           The temperature must be above freezing to be accurate";

constexpr std::string_view kExplanation[] = {
    " The T.H.I. measures how hot it feels to people; it depends on both the",
    " humidity and the air temperature.  At an index of 70 or below most people",
    " do not feel hot.  At 75 about half of all people begin to feel",
    " uncomfortable, and above 80 almost everyone feels hot.  A damp day feels",
    " hotter than a dry one at the same air temperature.",
};

}  // namespace

MenuEntry RelativeHumidity(Console& con) {
    Screen& s = con.screen;
    for (;;) {
        kit::ClearWorkArea(con.screen);
        s.At(8, 1);
        const int16_t air = con.keyboard.EnterWhole(" Enter air temp (deg F) ");
        if (!AirAccepted(air)) {
            s.Line(kOutOfRange);
            con.keyboard.Pause(2);
            continue;
        }
        // The first question stays in view to the left of the second.
        s.At(8, 28);
        const int16_t wet = con.keyboard.EnterWhole("                     Enter wet bulb temp (deg F) ");
        const std::string_view refusal = WetBulbRefusal(air, wet, kImpossible, kFreezing);
        if (!refusal.empty()) {
            s.Line();
            s.Line(refusal);
            s.Line();
            s.Beep();
            con.keyboard.Pause(2);
            kit::ClearWorkArea(con.screen);
            continue;
        }

        s.Line();
        s.Write("                      Relative humidity =");
        s.Color(console::Colour::Red);
        s.Number(HumidityPercent(air, wet));
        s.Line("percent");
        s.Color(kit::kText);
        s.Line();
        s.Write("               The Temperature Humidity Index (T.H.I.) is");
        s.Color(console::Colour::Red);
        s.Number(TemperatureHumidityIndex(air, wet));
        s.LineEnd();
        s.Line();
        s.Color(kit::kText);
        for (std::string_view line : kExplanation) s.Line(line);
        return kit::ReturnToMenu(con);
    }
}

}  // namespace nimbrel::calc
