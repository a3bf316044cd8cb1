#include "log/weather_log.h"

#include <string>

#include "kit/colours.h"
#include "kit/dialogue.h"
#include "kit/routines.h"
#include "location/location_reader.h"
#include "log/day_entry.h"
#include "log/month_listing.h"
#include "log/month_report.h"
#include "log/resume_places.h"
#include "log/working_month.h"

namespace nimbrel::weatherlog {

namespace {

using console::Console;
using kit::UnitAnswer;
using location::Location;

// Where the weather log goes next.
enum class Place { MonthSelection, LogMenu, DayEntry, MainMenu };

// Blanks columns 1 to 79 of rows `first` to `last`.
void ClearRows(console::Screen& s, int first, int last) {
    for (int row = first; row <= last; ++row) {
        s.At(row, 1);
        s.Put(std::string(79, ' '));
    }
}

// The year question at row 14, column 13, asked until the year is one a month file can be kept for.
int16_t AskYear(Console& con) {
    console::Screen& s = con.screen;
    for (;;) {
        s.At(14, 13);
        const int16_t year = con.keyboard.EnterWhole("Which Year do you want to work with (four digits) : ");
        if (year >= kFirstYear && year <= kLastYear) return year;
        // The rows the entry took (a refused line or a long one takes more than row 14) are cleared with it.
        const int lastRow = s.Row();
        s.Beep();
        ClearRows(s, 14, 14);
        s.At(14, 13);
        s.Write("  That year cannot be kept in a file of its own, try again...");
        con.keyboard.WaitKey();
        ClearRows(s, 14, lastRow);
    }
}

// Asks for the month and year (and, for a user with older data files, the naming), makes it the working month and
// opens its file.
void SelectMonth(Console& con, Location& location, WorkingMonth& wm, MonthFile& file) {
    console::Screen& s = con.screen;
    for (;;) {
        kit::ClearWorkArea(con.screen);
        location::LocationReader(con, location);
        s.At(12, 13);
        const int16_t month = con.keyboard.EnterWhole("Which Month do you want to work with (1 - 12) : ");
        if (month < 1 || month > 12) {
            s.Beep();
            s.At(14, 13);
            s.Line("  There aren't that many months, try again...");
            con.keyboard.WaitKey();
            continue;
        }
        const int16_t year = AskYear(con);
        bool earlier = false;
        const std::string& oldFiles = location.record.oldFilesAnswer;
        if (kit::IsYes(oldFiles)) {
            s.At(16, 13);
            const std::string answer =
                con.keyboard.EnterText("Do you want to use an <O>ld data file, or a <N>ew data file : ");
            earlier = kit::AnswerIs(answer, 'O');
        }
        wm = WorkingMonth(month, year, earlier);
        file.Open(month, year, earlier ? Naming::Earlier : Naming::Current);
        return;
    }
}

// Draws the LogMenu; returns the month's day count, which it shows.
int16_t DrawLogMenu(Console& con, const location::LocationRecord& where, const WorkingMonth& wm, MonthFile& file) {
    console::Screen& s = con.screen;
    kit::ClearWorkArea(con.screen);
    s.Color(kit::kResult);
    s.At(9, 26);
    WriteMonthAndYear(con, wm);
    s.At(10, 26);
    s.Write("Location: ");
    s.Write(where.city);
    s.Write(", ");
    s.Write(where.state);
    s.Color(kit::kText);
    constexpr const char* kChoices[] = {
        "<A>dd Weather Stats", "<R>eplace a day", "<D>isplay month", "<F>iles info", "<C>hange working month or year",
        "<Q>uit to Main menu",
    };
    int row = 12;
    for (const char* choice : kChoices) {
        s.At(row++, 25);
        s.Write(choice);
    }
    const int16_t days = file.CountDays();
    s.At(19, 25);
    s.Write("This month has");
    s.Number(days);
    s.Write("day(s) of record.");
    return days;
}

// The LogMenu: draws itself, runs the chosen screen and says where to go on.
Place LogMenu(Console& con, Location& location, LogSession& log, UnitAnswer& units, MonthFile& file) {
    const int16_t days = DrawLogMenu(con, location.record, log.month, file);
    for (;;) {
        switch (console::Upper(con.keyboard.ReadKey())) {
            case 'A': {
                const values::UnitSystem chosen = UnitQuestion(con, units, true);
                units = chosen;
                AddDays(con, chosen, log.month, file);
                return Place::LogMenu;
            }
            case 'R': {
                const values::UnitSystem chosen = UnitQuestion(con, units, false);
                units = chosen;
                ReplaceDay(con, chosen, log.month, file);
                return Place::LogMenu;
            }
            case 'D': {
                MonthReport(con, log, location.record, units, file, days);
                return Place::LogMenu;
            }
            case 'F': {
                StoredMonthsListing(con);
                return Place::LogMenu;
            }
            case 'C': {
                file.Close();
                return Place::MonthSelection;
            }
            case 'Q':
                con.screen.At(20, 29);
                con.screen.Write("Saving...");
                con.Show();
                file.Close();
                return Place::MainMenu;
            case console::kEscape: {
                file.Close();
                return Place::MainMenu;
            }
            default: break;  // other keys leave the menu as it is
        }
    }
}

// Runs the log from `place` until it hands back to the main menu. A trap's "day entry" and "LogMenu" outcomes
// land here; "main menu" passes on to the main menu loop.
kit::MenuEntry RunLog(Console& con, Location& location, LogSession& log, UnitAnswer& units, Place place) {
    MonthFile file(con.files, con);
    for (;;) {
        try {
            switch (place) {
                case Place::MonthSelection:
                    SelectMonth(con, location, log.month, file);
                    place = Place::LogMenu;
                    break;
                case Place::LogMenu: place = LogMenu(con, location, log, units, file); break;
                case Place::DayEntry:
                    AddDays(con, units.Units(), log.month, file);
                    place = Place::LogMenu;
                    break;
                case Place::MainMenu: return kit::MenuEntry::Top;
            }
        } catch (const kit::Unwind& unwind) {
            if (unwind.to == &kDayEntry) place = Place::DayEntry;
            else if (unwind.to == &kLogMenu) place = Place::LogMenu;
            else throw;
        }
    }
}

}  // namespace

kit::MenuEntry WeatherLog(Console& con, Location& location, LogSession& log, UnitAnswer& units) {
    return RunLog(con, location, log, units, Place::MonthSelection);
}

kit::MenuEntry ResumeAtDayEntry(Console& con, Location& location, LogSession& log, UnitAnswer& units) {
    return RunLog(con, location, log, units, Place::DayEntry);
}

}  // namespace nimbrel::weatherlog
