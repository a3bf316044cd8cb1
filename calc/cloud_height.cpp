#include "calc/formulas/cloud_height.h"
#include "calc/calculators.h"
#include "calc/formulas/psychrometer.h"
#include "kit/colours.h"
#include "kit/routines.h"

namespace nimbrel::calc {

using console::Console;
using console::Screen;
using kit::MenuEntry;

namespace {

constexpr std::string_view kOutOfRange = "                The temperature must lie between 33 and 120 degrees !!!";
constexpr std::string_view kImpossible = "                      That simply can't be, recheck your data.";
constexpr std::string_view kFreezing = "              The temperature must be above freezing to be accurate";

}  // namespace

MenuEntry CloudHeight(Console& con) {
    Screen& s = con.screen;
    for (;;) {
        kit::ClearWorkArea(con.screen);
        s.Color(console::Colour::Black);
        s.Line();
        s.Line("                             Height to the Clouds");
        s.Line();
        s.Line();
        s.Line();
        s.Color(kit::kText);
        const int16_t air = con.keyboard.EnterWhole("                        Enter the air temp. (deg F) ");
        s.Line();
        if (!AirAccepted(air)) {
            s.Line();
            s.Line(kOutOfRange);
            s.Beep();
            con.keyboard.Pause(2);
            continue;
        }
        const int16_t wet = con.keyboard.EnterWhole("                        Enter the wet-bulb temp. (deg F) ");
        const std::string_view refusal = WetBulbRefusal(air, wet, kImpossible, kFreezing);
        if (!refusal.empty()) {
            s.Line();
            s.Line(refusal);
            s.Beep();
            con.keyboard.Pause(2);
            continue;
        }

        const int16_t feet = CloudBaseFeet(air - wet);
        s.Line();
        s.Line();
        s.Write("                   The cloud base is");
        s.Number(feet);
        s.Line("feet above the ground.");
        s.Line();
        if (std::string_view family = CloudFamilyLine(feet); !family.empty()) s.Line(family);
        return kit::ReturnToMenu(con);
    }
}

}  // namespace nimbrel::calc
