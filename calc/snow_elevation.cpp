#include <string>
#include <string_view>

#include "calc/calculators.h"
#include "calc/formulas/snow_elevation.h"
#include "calc/raised_overflow.h"
#include "kit/colours.h"
#include "kit/dialogue.h"
#include "kit/routines.h"

namespace nimbrel::calc {

using console::Console;
using console::Keyboard;
using console::Screen;
using kit::MenuEntry;

namespace {

constexpr std::string_view kExplanation[] = {
    "  This gives an approximation of the elevation at which the snow level",
    "  begins.  Many local factors, such as wind, terrain and moisture, affect",
    "  its accuracy.  It is meant to show at what elevation, in feet, snow",
    "  begins on the surrounding mountains.",
};

// The day's average temperature, asked below the explanation until it lies above freezing.
float AskAverage(Console& con) {
    Screen& s = con.screen;
    for (;;) {
        s.Line();
        s.Line();
        for (std::string_view line : kExplanation) s.Line(line);
        s.Line();
        s.Line();
        const float average = con.keyboard.EnterSingle("  Enter today's AVERAGE temperature : ");
        if (average > 32) return average;
        s.Line("  The average temp must be above 32 ");
        con.keyboard.Pause(2);
        kit::ClearWorkArea(con.screen);
    }
}

// The dry and wet bulb readings, asked again until the wet bulb is not above the dry one. They only show that the
// sky was read right; the snow level does not use them.
void AskBulbs(Console& con) {
    Screen& s = con.screen;
    Keyboard& k = con.keyboard;
    for (;;) {
        s.Line();
        const float dry = k.EnterSingle("  What is the dry bulb temperature in F. : ");
        s.Line();
        const float wet = k.EnterSingle("  What is the wet bulb temperature in F. : ");
        if (!(wet > dry)) return;
        kit::ClearWorkArea(con.screen);
        s.Color(console::Colour::Black);
        s.Line("  It is impossible for the wet bulb temperature to be higher than the dry");
        s.Line("  bulb temperature.  Check your figures, and press any key to continue...");
        k.WaitKey();
        s.Color(kit::kText);
    }
}

}  // namespace

MenuEntry SnowElevation(Console& con) {
    Screen& s = con.screen;
    Keyboard& k = con.keyboard;
    const float average = AskAverage(con);
    s.Line();
    const std::string answer = k.EnterText("  Is the snow level above the clouds <y/N> : ");
    s.Line();
    const float elevation = k.EnterSingle("  What is your current elevation in feet : ");
    float lapseRate = kLapseBelowClouds;
    if (kit::IsYes(answer)) {
        AskBulbs(con);
        lapseRate = kLapseAboveClouds;
    }
    const SnowLevels levels = RaisedOverflow(con, SnowLevel(average, elevation, lapseRate));

    kit::ClearWorkArea(con.screen);
    s.Line();
    s.Line();
    s.Color(kit::kResult);
    s.Write("  The snow level above sea-level is");
    s.Number(levels.aboveSeaLevel);
    s.Line("feet.");
    s.Line();
    s.Write("  The snow level above your elevation is");
    s.Number(levels.aboveUser);
    s.Line("feet.");
    s.Line();
    s.Line();
    s.Color(kit::kPrompt);
    s.Line("  Press any key for menu...");
    k.WaitKey();
    s.Color(kit::kText);
    return MenuEntry::Top;
}

}  // namespace nimbrel::calc
