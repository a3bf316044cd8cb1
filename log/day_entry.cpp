#include "log/day_entry.h"

#include <string>

#include "console/number_format.h"
#include "kit/colours.h"
#include "kit/dialogue.h"
#include "kit/routines.h"
#include "log/records/day_checks.h"

namespace nimbrel::weatherlog {

namespace {

using console::Console;

// 76 blanks just reach the end of the longest refusal shown on row 15: the American barometer text
// starts at column 5 and has 72 characters, so it ends at column 76.
const std::string kRowBlanks(76, ' ');
const std::string kWideBlanks(77, ' ');

// Row 15 holds every reading's prompt; it is wiped between readings.
void ClearRow15(Console& con) {
    con.screen.At(15, 1);
    con.screen.Line(kRowBlanks);
}

void AtPrompt(Console& con) { con.screen.At(15, 25); }

// The heading of the day entry; returns the month's day count, which it shows.
int16_t Heading(Console& con, std::optional<values::UnitSystem> units, const WorkingMonth& wm, MonthFile& file) {
    console::Screen& s = con.screen;
    kit::ClearWorkArea(con.screen);
    const int16_t days = file.CountDays();
    s.At(7, 28);
    s.Color(kit::kResult);
    WriteMonthAndYear(con, wm);
    s.Color(kit::kText);
    s.At(9, 25);
    if (units == values::UnitSystem::American) s.Line("Using American standard");
    if (units == values::UnitSystem::Metric) s.Line("Using Metric standard");
    s.At(11, 25);
    s.Write("There have been");
    s.Number(days);
    s.Line("day(s) added");
    return days;
}

// A light-blue notice at row 13, then the key-wait prompt.
void NoticeAndContinue(Console& con, const std::string& text) {
    con.screen.At(13, 25);
    con.screen.Color(kit::kResult);
    con.screen.Line(text);
    con.screen.Color(kit::kText);
    kit::ContinuePrompt(con);
}

// The 47 blanks cover columns 25 to 71, removing the question and its typed answer before the
// shorter line is written over them.
void EnteringLine(Console& con, const WorkingMonth& wm, int16_t day) {
    con.screen.At(13, 25);
    con.screen.Write(std::string(47, ' '));
    con.screen.At(13, 25);
    con.screen.Write("Entering");
    con.screen.Number(wm.month);
    con.screen.Number(day);
    con.screen.Number(wm.year);
}

float AskBarometer(Console& con, std::optional<values::UnitSystem> unitSystem) {
    struct Refusal {
        int col;
        const char* text;
    };
    for (;;) {
        AtPrompt(con);
        const float value = con.keyboard.EnterSingle("Barometer : ");
        Refusal refusal{};
        switch (CheckBarometer(value, unitSystem)) {
            case BarometerCheck::Accepted: ClearRow15(con); return value;
            case BarometerCheck::Zero: refusal = {15, "Use a correct Barometric pressure, press any key..."}; break;
            case BarometerCheck::American:
                refusal = {5, "You chose the American standard, use Inches of Mercury, press any key..."};
                break;
            case BarometerCheck::Metric:
                refusal = {7, "You chose the Metric standard, use MB, press any key to continue..."};
                break;
        }
        con.screen.Color(console::Colour::Black);
        con.screen.At(15, refusal.col);
        con.screen.Line(refusal.text);
        con.screen.Color(kit::kText);
        con.keyboard.WaitKey();
        ClearRow15(con);
    }
}

int16_t AskWetBulb(Console& con, int16_t dryBulb) {
    for (;;) {
        AtPrompt(con);
        const int16_t wetBulb = con.keyboard.EnterWhole("Wet Bulb Temp : ");
        if (WetBulbAccepted(dryBulb, wetBulb)) {
            ClearRow15(con);
            return wetBulb;
        }
        con.screen.Beep();
        con.screen.At(15, 1);
        con.screen.Line("That's impossible, the Wet Bulb temperature must be equal to or lower");
        con.screen.At(16, 1);
        con.screen.Line(
            "than the Dry Bulb temperature.  Go see the Various Weather Facts area for       more information.");
        kit::ContinuePrompt(con);
        con.screen.At(15, 1);
        for (int row = 15; row <= 19; ++row) con.screen.Line(kWideBlanks);
    }
}

int16_t AskCloudCover(Console& con) {
    for (;;) {
        AtPrompt(con);
        const int16_t cover = con.keyboard.EnterWhole("Percent Cloudcover : ");
        if (CloudCoverAccepted(cover)) return cover;  // the next pass's WorkArea clear removes the prompt
        con.screen.Beep();
        con.screen.At(15, 7);
        con.screen.Line("That's impossible, a percent cannot be more than 100, press any key.");
        con.keyboard.WaitKey();
        ClearRow15(con);
    }
}

int16_t AskWhole(Console& con, std::string_view prompt) {
    AtPrompt(con);
    const int16_t value = con.keyboard.EnterWhole(prompt);
    ClearRow15(con);
    return value;
}

// The readings of one day, in the order asked, each refusal repeating only its own field.
void Readings(Console& con, std::optional<values::UnitSystem> unitSystem, DayRecord& d) {
    d.highTemp = AskWhole(con, "High Temp : ");
    d.lowTemp = AskWhole(con, "Low Temp : ");
    d.barometer = AskBarometer(con, unitSystem);
    d.dryBulb = AskWhole(con, "Dry Bulb Temp : ");
    d.wetBulb = AskWetBulb(con, d.dryBulb);
    AtPrompt(con);
    d.precipitation = con.keyboard.EnterSingle("Precip : ");
    ClearRow15(con);
    d.snow = 'N';
    if (d.precipitation > 0) {
        AtPrompt(con);
        const std::string answer = con.keyboard.EnterText("Was the precip. snow y/N : ");
        ClearRow15(con);
        d.snow = SnowField(answer);
    }
    d.cloudCover = AskCloudCover(con);
}

}  // namespace

values::UnitSystem UnitQuestion(Console& con, const kit::UnitAnswer& last, bool adding) {
    console::Screen& s = con.screen;
    kit::ClearWorkArea(con.screen);
    s.Line();
    const values::UnitSystem units = *kit::AskUnitSystem(con, last.Shown()).Units();
    if (adding)
        for (int row = 10; row <= 14; ++row) s.Line(kWideBlanks);
    if (units == values::UnitSystem::Metric) {
        s.Line("     You just chose the Metric standard, use Millibars, Cel-");
        s.Line("     sius degrees, and MM of rainfall for this entire month.");
    } else {
        s.Line("     You just chose the American standard, use Inches of mercury");
        s.Line("     Fahrenheit degrees, and inches of rainfall for this entire month.");
    }
    kit::ContinuePrompt(con);
    kit::ClearWorkArea(con.screen);
    return units;
}

void AddDays(Console& con, std::optional<values::UnitSystem> units, const WorkingMonth& wm, MonthFile& file) {
    for (;;) {
        const int16_t days = Heading(con, units, wm, file);
        if (days >= kMonthDays) {
            NoticeAndContinue(
                con, "The month of " + wm.monthName + console::PlainNumber(static_cast<long>(wm.year)) + "is full...");
            return;
        }
        con.screen.At(13, 25);
        const std::string answer = con.keyboard.EnterText("Add another day, Y/n : ", console::Ask::WithQuestionMark);
        if (kit::AnswerIs(answer, 'N')) return;
        DayRecord day;
        day.day = static_cast<int16_t>(days + 1);
        EnteringLine(con, wm, day.day);
        Readings(con, units, day);
        file.WriteDay(day.day, day);
    }
}

void ReplaceDay(Console& con, values::UnitSystem units, const WorkingMonth& wm, MonthFile& file) {
    for (;;) {
        const int16_t days = Heading(con, units, wm, file);
        if (days == 0) {
            NoticeAndContinue(con, "There are no days to replace, go add some...");
            return;
        }
        con.screen.At(13, 25);
        const int16_t n = con.keyboard.EnterWhole("Replace which day ? : ");
        if (n > days || n < 0) {
            con.screen.Beep();
            con.screen.Color(kit::kResult);
            con.screen.At(13, 25);
            con.screen.Line("That's not right, try again...               ");
            con.keyboard.WaitKey();
            con.screen.Color(kit::kText);
            continue;
        }
        if (n == 0) return;
        DayRecord day;
        day.day = n;
        EnteringLine(con, wm, n);
        Readings(con, units, day);
        file.WriteDay(n, day);
        return;
    }
}

}  // namespace nimbrel::weatherlog
