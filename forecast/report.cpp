#include "forecast/report.h"

#include <cstdio>
#include <string_view>

#include "console/number_format.h"
#include "forecast/journal/journal.h"
#include "forecast/rules/barometer.h"
#include "forecast/rules/rule_table.h"
#include "kit/colours.h"
#include "kit/dialogue.h"
#include "kit/maker.h"
#include "kit/routines.h"
#include "values/version.h"

namespace nimbrel::forecast {

namespace {

using console::Console;

// The conversion line, written piece by piece on the screen (`printed` false) or the printer; the caller ends it.
// The screen shows typed inches as typed, the paper rounds them to two decimals.
template <typename Out>
void ConversionLine(Out& out, bool american, const Observation& obs, bool printed) {
    // Number sets a blank on each side of its value, so the texts next to it leave theirs out: six
    // blanks and 30 come out as seven blanks, "30" and one more. Template adds none, so the
    // printed branch writes its own.
    if (american) {
        if (printed) {
            out.Write("        ");
            out.Template("##.##", obs.pressureInHg);
            out.Write(" ");
        } else {
            out.Write("      ");
            out.Number(obs.pressureInHg);
        }
        out.Write("inches of mercury equals");
        out.Number(static_cast<int>(obs.pressureMb));
        out.Write("MB of atmospheric pressure.");
    } else {
        out.Write(printed ? "              " : "             ");
        out.Number(static_cast<int>(obs.pressureMb));
        out.Write("Millibars equals ");
        out.Template("##.##", obs.pressureInHg);
        out.Write(" inches of mercury");
    }
}

template <typename Out>
void HeadingLine(Out& out, std::string_view city, const console::Date& today, bool printed) {
    out.Write(printed ? "               " : "              ");
    out.Write(city);
    out.Write("'s 24 hour forecast for ");
    out.Write(HeadingDate(today));
    out.Write(" is:");
}

void PrintTrailer(console::PrintJob& printer) {
    for (int i = 0; i < 6; ++i) printer.Line();
    printer.Line("  ~~~~~~~~~~~~~~~~~");
    for (const std::string& line : kit::MakerAddress("  ")) printer.Line(line);
    printer.Line("  Telephone " + std::string(kit::kMakerPhone));
    for (int i = 0; i < 4; ++i) printer.Line();
}

}  // namespace

std::string HeadingDate(const console::Date& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day, date.year);
    return text;
}

kit::MenuEntry Report(Console& con, std::string_view city, values::UnitSystem units, Observation obs) {
    console::Screen& s = con.screen;

    s.Line();
    const std::string answer = con.keyboard.EnterText("                      Do you want to print the results? (y/N) ",
                                                      console::Ask::WithQuestionMark);
    if (answer == std::string(1, console::kEscape)) return kit::MenuEntry::Top;
    const bool printing = kit::IsYes(answer);
    if (printing) {
        s.Line();
        s.Line("                      Press any key when ready...");
        con.keyboard.WaitKey();
    }

    kit::ClearWorkArea(con.screen);
    const bool american = units == values::UnitSystem::American;
    ConvertBarometer(obs, units);

    const console::Date today = con.clock.Today();
    // Before any printing, which may end the forecast; whatever becomes of the line, nothing else changes.
    if (const std::optional<std::string> journal = FindJournal(con.files.Dir()))
        AppendToJournal(
            con.files.Dir(), *journal,
            MakeJournalEntry(LocalTime({today.year, today.month, today.day}, con.clock.SecondsSinceMidnight()), units,
                             obs, printing));
    console::PrintJob p(con.printer, printing, "Nimbrel forecast " + HeadingDate(today));
    s.Line();
    s.Line();
    ConversionLine(s, american, obs, false);
    s.LineEnd();
    for (int i = 0; i < 4; ++i) p.Line();
    p.Line(std::string("            Nimbrel version ") + values::kVersionText + ", by " + std::string(kit::kMakerName));
    p.Line();
    ConversionLine(p, american, obs, true);
    p.Line();
    s.Line();
    p.Line();
    s.Color(kit::kText);
    HeadingLine(s, city, today, false);
    s.LineEnd();
    HeadingLine(p, city, today, true);
    p.Line();
    s.Color(kit::kResult);
    s.Line("   " + std::string(73, '-'));
    p.Line(std::string(80, '_'));

    const ForecastText forecast = ForecastLines(obs, printing);
    for (const std::string& line : forecast.screen) s.Line(line);
    for (const std::string& line : forecast.printer) p.Line(line);
    PrintTrailer(p);
    p.End();
    return kit::ReturnToMenu(con);
}

}  // namespace nimbrel::forecast
