#include "forecast/observation_dialogue.h"

#include <string>
#include <string_view>

#include "kit/colours.h"
#include "kit/dialogue.h"
#include "kit/routines.h"
#include "kit/title_box.h"
#include "location/location_reader.h"

namespace nimbrel::forecast {

namespace {

using console::Console;

// Asks for the barometer until the reading is accepted. A refusal is shown in black, then the question comes again
// alone on a cleared WorkArea.
template <typename Enter>
auto AskBarometer(Console& con, Enter enter, Accepted accepted) {
    for (;;) {
        con.screen.Line();
        const auto reading = enter();
        if (accepted.Holds(reading)) return reading;
        con.screen.Color(console::Colour::Black);
        con.screen.Line();
        con.screen.Line("                 That cannot be, enter a valid number...");
        con.screen.Color(kit::kText);
        kit::ContinuePrompt(con);
        kit::ClearWorkArea(con.screen);
    }
}

int16_t AskHumidity(Console& con) {
    for (;;) {
        con.screen.Line();
        con.screen.Line();
        const int16_t humidity = con.keyboard.EnterWhole("              What is the Relative Humidity, percent : ");
        if (kHumidityAccepted.Holds(humidity)) return humidity;
        con.screen.Line("              No it's not, try again");
        con.screen.Beep();
        con.keyboard.Pause(2);
        kit::DrawTitleBox(con.screen);
    }
}

int16_t AskWind(Console& con) {
    static constexpr std::string_view kDirections[] = {
        "                              <1> North",      "                              <2> South",
        "                              <3> East",       "                              <4> West",
        "                              <5> North East", "                              <6> North West",
        "                              <7> South East", "                              <8> South West",
    };
    for (;;) {
        con.screen.Line();
        kit::ClearWorkArea(con.screen);
        con.screen.Line();
        con.screen.Line();
        con.screen.Line();
        con.screen.Line("                 What direction is the wind coming from ?");
        con.screen.Line();
        for (std::string_view line : kDirections) con.screen.Line(line);
        const int16_t wind = con.keyboard.EnterWhole(std::string(44, ' '));
        if (kWindAccepted.Holds(wind)) return wind;
        kit::InvalidChoice(con);
    }
}

int16_t AskSky(Console& con) {
    static constexpr std::string_view kConditions[] = {
        "                             <1> Clear",
        "                             <2> High clouds",
        "                             <3> Low clouds",
        "                             <4> Overcast",
        "                             <5> Overcast with Precip.",
    };
    for (;;) {
        kit::ClearWorkArea(con.screen);
        con.screen.Line();
        con.screen.Line("                            Enter Sky Conditions:");
        con.screen.Line();
        for (std::string_view line : kConditions) con.screen.Line(line);
        con.screen.Line();
        const int16_t sky = con.keyboard.EnterWhole(std::string(55, ' '));
        if (kSkyAccepted.Holds(sky)) return sky;
        kit::InvalidChoice(con);
    }
}

}  // namespace

std::optional<Observation> ObservationDialogue(Console& con, location::Location& location, kit::UnitAnswer& units) {
    console::Screen& s = con.screen;
    Observation obs;
    kit::ClearWorkArea(con.screen);
    location::LocationReader(con, location);

    s.Line();
    s.Line();
    units = {};  // and shown blank while it is asked
    units = kit::AskUnitSystem(con, "   ", kit::EscapeKey::Taken);
    if (units.IsEscape()) return std::nullopt;
    const bool metric = units.Units() == values::UnitSystem::Metric;
    if (metric) {
        s.Line("     You just chose the Metric standard, use Millibars, and");
        s.Line("     Celsius degrees through the remainder of this session.");
    } else {
        s.Line("     You just chose the American standard, use Inches of mercury,");
        s.Line("     and Fahrenheit degrees through the remainder of this session.");
    }
    kit::ContinuePrompt(con);
    kit::ClearWorkArea(con.screen);
    console::Keyboard& k = con.keyboard;
    if (metric) {
        obs.pressureMb = AskBarometer(
            con, [&] { return k.EnterWhole("              Enter barometer reading in Millibars : "); },
            kMillibarsAccepted);
    } else {
        obs.pressureInHg = AskBarometer(
            con, [&] { return k.EnterDouble("              Enter barometer reading in inches of mercury: "); },
            kInchesAccepted);
    }

    s.Line();
    s.Line();
    s.Line("              Is the barometer <R>ising, <F>alling, or <S>teady : ");
    obs.tendency = kit::ChooseKey(con.keyboard, kTendencies, kit::EscapeKey::Taken);
    if (obs.tendency == console::kEscape) return std::nullopt;

    s.Line();
    s.Line();
    obs.temperature = k.EnterWhole(metric ? "              What is the current temperature, C. : "
                                          : "              What is the current temperature, F. : ");
    obs.humidity = AskHumidity(con);
    obs.windDirection = AskWind(con);
    obs.skyCondition = AskSky(con);
    s.Line();
    return obs;
}

}  // namespace nimbrel::forecast
