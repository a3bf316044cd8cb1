#include "shell/main_menu.h"

#include <string_view>

#include "calc/calculators.h"
#include "forecast/forecast.h"
#include "location/location_reader.h"
#include "log/resume_places.h"
#include "log/weather_log.h"
#include "reference/reference.h"
#include "shell/colours.h"
#include "shell/exit_screen.h"
#include "shell/main_trap.h"
#include "shell/routines.h"
#include "shell/title_box.h"

namespace nimbrel::shell {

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
MenuEntry RunChoice(Console& con, Session& session, const Key& key, bool& quit) {
    if (!key.HasCharacter()) {
        InvalidChoice(con);
        return MenuEntry::Top;
    }
    // Each letter in either case; upper-casing changes only the letters a to z.
    switch (Upper(key.character)) {
        case 'G': return forecast::GetForecast(con, session.location, session.unitSystem);
        case 'W': return calc::WindChill(con);
        case 'C': return calc::CelsiusToFahrenheit(con);
        case 'F': return calc::FahrenheitToCelsius(con);
        case 'R': return calc::RelativeHumidity(con);
        case 'H': return calc::CloudHeight(con);
        case 'A': return weatherlog::WeatherLog(con, session.location, session.log, session.unitSystem);
        case 'E': {
            con.screen.Clear();
            reference::EquipmentPages(con);
            DrawTitleBox(con.screen);
            return MenuEntry::Top;
        }
        case 'S': {
            ClearWorkArea(con.screen);
            return calc::SnowElevation(con);
        }
        case 'D': {
            con.screen.Clear();
            reference::Documentation(con);
            DrawTitleBox(con.screen);
            return MenuEntry::Top;
        }
        case 'V': {
            ClearWorkArea(con.screen);
            return reference::FactViewer(con);
        }
        case 'U': {
            ClearWorkArea(con.screen);
            session.location.setupRequested = true;
            location::LocationReader(con, session.location);
            return MenuEntry::Top;
        }
        case 'Q':
        case kEscape: {
            quit = true;
            return MenuEntry::Top;
        }
        default: {
            InvalidChoice(con);
            return MenuEntry::Top;
        }
    }
}

}  // namespace

void DrawMenuLines(Screen& s) {
    s.Line();
    s.At(10, 1);
    s.Color(kPrompt);
    for (std::string_view line : kMenuLines) {
        s.Line(line);
        s.Line();
    }
}

int MainMenu(Console& con, Session& session) {
    MenuEntry entry = MenuEntry::Top;
    for (;;) {
        try {
            if (entry == MenuEntry::Top) ClearWorkArea(con.screen);
            RestoreTitleBox(con.screen);  // a long forecast or a refusal may have scrolled it
            DrawMenuLines(con.screen);
            Key key = WaitForMenuKey(con);
            bool quit = false;
            entry = RunChoice(con, session, key, quit);
            if (quit) {
                ExitScreen(con);
                return 0;
            }
        } catch (const Unwind& unwind) {
            entry = MenuEntry::Top;
            if (unwind.to == &weatherlog::kDayEntry) {
                // An overflow outside the weather log lands on the add-a-day screen, as in the log itself.
                try {
                    entry = weatherlog::ResumeAtDayEntry(con, session.location, session.log, session.unitSystem);
                } catch (const Unwind&) {
                    entry = MenuEntry::Top;
                }
            }
        }
    }
}

int RunProgram(Console& con, Session& session) {
    con.screen.Clear();
    session = Session{};
    MainTrap mainTrap(con, weatherlog::kDayEntry);
    TrapInForce inForce(con, mainTrap);
    con.screen.Clear();
    con.screen.Color(Colour::LightCyan, Colour::Blue, kBorder);
    con.screen.Clear();
    DrawTitleBox(con.screen);
    try {
        reference::StartupPage(con);
    } catch (const Unwind&) {
        // Nothing on the start-up page can fail; should it, the main menu is where every trap leads.
    }
    // The phrase and coefficient tables are built into the program and ready from here on.
    return MainMenu(con, session);
}

}  // namespace nimbrel::shell
