#include "log/month_report.h"

#include <cmath>
#include <optional>
#include <string>

#include "console/number_format.h"
#include "kit/colours.h"
#include "kit/dialogue.h"
#include "kit/maker.h"
#include "kit/printer_trap.h"
#include "kit/routines.h"
#include "kit/title_box.h"
#include "log/records/day_readings.h"
#include "values/version.h"

namespace nimbrel::weatherlog {

namespace {

using console::Console;
using console::TemplateNumber;

constexpr std::string_view kColumnHeading = "  Date        Hi  Low  Baro    Dry  Wet  Precip  Snow?  %_Cloud";
constexpr std::string_view kAveragesHeading = " Averages :   Hi  Low  Baro    Dry  Wet  Precip  Snow?  %_Cloud";
constexpr std::string_view kAveragesUnderline = "              ~~  ~~~  ~~~~    ~~~  ~~~  ~~~~~~  ~~~~~  ~~~~~~~";
constexpr std::string_view kIndent = "   ";
constexpr std::string_view kTotalScreen = "              There was a Total precip of";
// Three blanks longer than the screen text, because this line is printed through Line and not
// through TableLine, which adds the indent.
constexpr std::string_view kTotalPrinted = "                 There was a Total precip of";
// With the three heading lines, 19 days end on row 22 and leave row 24 for the prompt.
constexpr int kRowsBeforePause = 19;

std::string FixedFloat(std::string_view tpl, float value) { return TemplateNumber(tpl, value, 7); }

double Mean(double sum, int days) { return console::RoundHalfEven(sum / days); }

// A line of the table, behind the printer's indent.
void TableLine(console::PrintJob& p, std::string_view text) { p.Line(std::string(kIndent) + std::string(text)); }

void ClosingBlock(console::PrintJob& p) {
    for (int i = 0; i < 3; ++i) p.Line();
    for (const std::string& line : kit::MakerAddress("    ")) p.Line(line);
    p.Line("    Voice " + std::string(kit::kMakerPhone));
    p.Line("    Bulletin board " + std::string(kit::kMakerBoard));
    for (int i = 0; i < 6; ++i) p.Line();
    p.Line(std::string("    Nimbrel version ") + values::kVersionText + " by the " + std::string(kit::kMakerName) +
           ".  All rights reserved.");
    p.Line("    " + std::string(68, '~'));
    p.Line();
    p.Line();
}

void KeyThenLineEnd(Console& con, int row, int col, std::string_view text) {
    con.screen.At(row, col);
    con.screen.Write(text);
    con.keyboard.WaitKey();
    con.screen.LineEnd();
}

}  // namespace

std::string DayRow(const WorkingMonth& wm, const DayRecord& d) {
    const bool metric = UnitSystemOf(d) == values::UnitSystem::Metric;
    return TemplateNumber("##", wm.month) + "-" + TemplateNumber("##", d.day) + "-" + TemplateNumber("####", wm.year) +
           TemplateNumber("   ###", d.highTemp) + TemplateNumber(" ###", d.lowTemp) +
           FixedFloat(metric ? "   #### " : "   ##.##", d.barometer) + TemplateNumber("  ### ", d.dryBulb) +
           TemplateNumber(" ### ", d.wetBulb) + FixedFloat(metric ? "  #### " : "  ##.##", d.precipitation) + "     " +
           std::string(1, d.snow) + TemplateNumber("     ###", d.cloudCover);
}

ReportSums SumsIn(const std::vector<DayRecord>& days, values::UnitSystem units) {
    ReportSums sums;
    for (const DayRecord& day : days) {
        const Readings r = ReadingsIn(day, units);
        sums.highTemp += r.high;
        sums.lowTemp += r.low;
        sums.barometer += r.barometer;
        sums.dryBulb += r.dryBulb;
        sums.wetBulb += r.wetBulb;
        sums.precipitation += r.precipitation;
        sums.cloudCover += day.cloudCover;
    }
    return sums;
}

Averages AveragesRow(const ReportSums& sums, int days, values::UnitSystem lastRow) {
    Averages averages{TemplateNumber("             ###", Mean(sums.highTemp, days)) +
                          TemplateNumber(" ###", Mean(sums.lowTemp, days)),
                      lastRow};
    std::string& row = averages.row;
    const double barometer = sums.barometer / days;
    if (barometer < 35) {
        row += TemplateNumber("   ##.##", barometer);
        averages.units = values::UnitSystem::American;
    } else {
        row += TemplateNumber("   #### ", barometer);
    }
    row += TemplateNumber("  ###", Mean(sums.dryBulb, days)) + TemplateNumber("  ###", Mean(sums.wetBulb, days));
    row += TemplateNumber(averages.units == values::UnitSystem::American ? "   ##.##" : "   #### ",
                          sums.precipitation / days);
    row += "   N/A";
    row += TemplateNumber("     ###", Mean(sums.cloudCover, days));
    return averages;
}

void MonthReport(Console& con, LogSession& log, const location::LocationRecord& where, kit::UnitAnswer& units,
                 MonthFile& file, int16_t days) {
    console::Screen& s = con.screen;
    const WorkingMonth& wm = log.month;
    kit::ClearWorkArea(con.screen);
    if (days <= 0) {
        s.Line();
        s.Line();
        s.Line("              There are no records for this month, go add some...");
        con.keyboard.WaitKey();
        return;
    }

    s.At(11, 20);
    s.Write("Do you want to print the month y/n : ");
    s.NextZone();
    s.Write(log.printAnswer);
    s.LineEnd();
    const char answer = kit::ChooseKey(con.keyboard, "YN");
    log.printAnswer = std::string(1, answer);
    const bool printing = answer == 'Y';
    if (printing) {
        s.At(13, 18);
        s.Line("Press any key when your printer is ready...");
        con.keyboard.WaitKey();
        s.At(15, 18);
        s.Line("Printing...");
        con.Show();
    }
    kit::PrinterTrap printerTrap(con);
    kit::TrapInForce inForce(con, printerTrap);
    console::PrintJob p(con.printer, printing,
                        "Nimbrel month report " + wm.abbreviation + " " + std::to_string(wm.year));

    s.Clear();
    std::vector<DayRecord> shown;
    values::UnitSystem lastRow = values::UnitSystem::American;
    bool headingPrinted = false;
    p.Line();
    p.Line("    " + wm.monthName + console::PlainNumber(static_cast<long>(wm.year)) + "Weather Summary for " +
           where.city + ", " + where.state);
    p.Line();

    int row = 0;
    for (bool more = true; more;) {
        s.Color(console::Colour::Black);
        s.Line();
        s.Line(kColumnHeading);
        s.Line();
        s.Color(kit::kText);
        if (!headingPrinted) {
            p.Line();
            TableLine(p, kColumnHeading);
            p.Line();
            headingPrinted = true;
        }
        more = false;
        while (++row <= days) {
            const DayRecord day = file.ReadDay(row);
            lastRow = UnitSystemOf(day);
            units = lastRow;
            const std::string text = DayRow(wm, day);
            s.Line(text);
            TableLine(p, text);
            shown.push_back(day);
            if (row == kRowsBeforePause) {
                KeyThenLineEnd(con, 24, 23, "Press any key for more...");
                more = true;
                break;
            }
        }
    }

    s.Color(console::Colour::Black);
    s.Line();
    s.Line(kAveragesHeading);
    s.Line(kAveragesUnderline);
    s.Color(kit::kText);
    p.Line();
    TableLine(p, kAveragesHeading);
    TableLine(p, kAveragesUnderline);
    const ReportSums sums = SumsIn(shown, lastRow);
    const Averages averages = AveragesRow(sums, days, lastRow);
    units = averages.units;
    s.Line(averages.row);
    TableLine(p, averages.row);

    const std::string total = averages.units == values::UnitSystem::American
                                  ? TemplateNumber("##.##", sums.precipitation) + " inches."
                                  : console::PlainNumber(console::RoundHalfEven(sums.precipitation)) + "MM";
    s.Color(console::Colour::Black);
    s.Line();
    s.Write(kTotalScreen);
    s.Line(total);
    s.Color(kit::kText);
    p.Line();
    p.Line(std::string(kTotalPrinted) + total);
    p.Line();

    ClosingBlock(p);
    p.End();

    for (int i = 0; i < 3; ++i) s.Line();
    KeyThenLineEnd(con, 22, 23, "Press any key for menu...");
    s.Clear();
    kit::DrawTitleBox(con.screen);
}

}  // namespace nimbrel::weatherlog
