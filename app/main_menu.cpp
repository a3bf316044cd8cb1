#include "app/main_menu.h"

#include <string_view>

#include "app/exit_screen.h"
#include "calc/calculators.h"
#include "forecast/forecast.h"
#include "kit/colours.h"
#include "kit/main_trap.h"
#include "kit/routines.h"
#include "kit/title_box.h"
#include "location/location_reader.h"
#include "log/resume_places.h"
#include "log/weather_log.h"
#include "reference/reference.h"

namespace nimbrel::app {

namespace {

constexpr std::string_view kMenuLines[] = {
    "           <G>et a Forecast               <A>dd/Search Database",
    "           <C>elsius to Fahrenheit        <F>ahrenheit to Celsius",
    "           <R>elative Humidity & THI      <H>eight to the Clouds",
    "           <S>now Elevation               <V>arious Facts/Trivia",
    "           <E>quipment (basic)            <W>ind Chill",
    "           <U>tilities, Setup             <D>ocumentation",
    "           <Q>uit to DOS",
};

// Runs the action of the key; the result says where the menu starts again.
kit::MenuEntry RunChoice(console::Console& con, Session& session, const console::Key& key, bool& quit) {
    if (!key.HasCharacter()) {
        kit::InvalidChoice(con);
        return kit::MenuEntry::Top;
    }
    // Each letter in either case; upper-casing changes only the letters a to z.
    switch (console::Upper(key.character)) {
        case 'G': return forecast::GetForecast(con, session.location, session.unitAnswer);
        case 'W': return calc::WindChill(con);
        case 'C': return calc::CelsiusToFahrenheit(con);
        case 'F': return calc::FahrenheitToCelsius(con);
        case 'R': return calc::RelativeHumidity(con);
        case 'H': return calc::CloudHeight(con);
        case 'A': return weatherlog::WeatherLog(con, session.location, session.log, session.unitAnswer);
        case 'E': {
            con.screen.Clear();
            reference::EquipmentPages(con);
            kit::DrawTitleBox(con.screen);
            return kit::MenuEntry::Top;
        }
        case 'S': {
            kit::ClearWorkArea(con.screen);
            return calc::SnowElevation(con);
        }
        case 'D': {
            con.screen.Clear();
            reference::Documentation(con);
            kit::DrawTitleBox(con.screen);
            return kit::MenuEntry::Top;
        }
        case 'V': {
            kit::ClearWorkArea(con.screen);
            return reference::FactViewer(con);
        }
        case 'U': {
            kit::ClearWorkArea(con.screen);
            session.location.setupRequested = true;
            location::LocationReader(con, session.location);
            return kit::MenuEntry::Top;
        }
        case 'Q':
        case console::kEscape: {
            quit = true;
            return kit::MenuEntry::Top;
        }
        default: {
            kit::InvalidChoice(con);
            return kit::MenuEntry::Top;
        }
    }
}

}  // namespace

void DrawMenuLines(console::Screen& s) {
    s.Line();
    s.At(10, 1);
    s.Color(kit::kPrompt);
    for (std::string_view line : kMenuLines) {
        s.Line(line);
        s.Line();
    }
}

int MainMenu(console::Console& con, Session& session) {
    kit::MenuEntry entry = kit::MenuEntry::Top;
    for (;;) {
        try {
            if (entry == kit::MenuEntry::Top) kit::ClearWorkArea(con.screen);
            kit::RestoreTitleBox(con.screen);  // a long forecast or a refusal may have scrolled it
            DrawMenuLines(con.screen);
            console::Key key = kit::WaitForMenuKey(con);
            bool quit = false;
            entry = RunChoice(con, session, key, quit);
            if (quit) {
                ExitScreen(con);
                return 0;
            }
        } catch (const kit::Unwind& unwind) {
            entry = kit::MenuEntry::Top;
            if (unwind.to == &weatherlog::kDayEntry) {
                // An overflow outside the weather log lands on the add-a-day screen, as in the log itself.
                try {
                    entry = weatherlog::ResumeAtDayEntry(con, session.location, session.log, session.unitAnswer);
                } catch (const kit::Unwind&) {
                    entry = kit::MenuEntry::Top;
                }
            }
        }
    }
}

int RunProgram(console::Console& con, Session& session) {
    con.screen.Clear();
    session = Session{};
    kit::MainTrap mainTrap(con, weatherlog::kDayEntry);
    kit::TrapInForce inForce(con, mainTrap);
    con.screen.Clear();
    con.screen.Color(console::Colour::LightCyan, console::Colour::Blue, kit::kBorder);
    con.screen.Clear();
    kit::DrawTitleBox(con.screen);
    try {
        reference::StartupPage(con);
    } catch (const kit::Unwind&) {
        // Nothing on the start-up page can fail; should it, the main menu is where every trap leads.
    }
    // The phrase and coefficient tables are built into the program and ready from here on.
    return MainMenu(con, session);
}

}  // namespace nimbrel::app
