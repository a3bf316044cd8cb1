#include "shell/console/traps.h"

#include <map>
#include <string_view>

#include "shell/console/routines.h"

namespace nimbrel::shell {

namespace {

// A code without an entry, such as 6, is still shown by number, just without an explanation. File
// not found is missing here because its text takes several lines, which ErrorScreen writes itself.
const std::map<FailureCode, std::string_view> kExplanations = {
    {4, "  Data mismatch...this is probably a fluke, quit the program and start over"},
    {7, "  Out of memory...this program requires a minimum of 640 k"},
    {11, "  Attempt to divide by zero.  Dividing by zero is impossible"},
    {23, "  Line buffer overflow"},
    {24, "  Device timeout..could be your printer."},
    {25, "  Device fault, it could be your printer."},
    {27, "  Out of paper...load paper into your printer"},
    {52, "  Bad filename or number"},
    {55, "  File already opened...this is probably a fluke, quit and start over."},
    {57, "  Device Input/Output error"},
    {61, "  Disk full...delete some other files and try again"},
    {63, "  Bad record number"},
    {64, "  Bad filename"},
    {68, "  Device unavailable"},
    {70, "  Disk is write protected or password protected"},
    {71, "  Disk not ready"},
    {72, "  Disk media error"},
    {75, "  Path/File access error"},
    {76, "  Path not found"},
};

}  // namespace

void ErrorScreen(Console& con, FailureCode failure, int locationNumber) {
    Screen& s = con.screen;
    s.Clear();
    s.Line();
    s.Write("  ********  ERROR #");
    s.Number(failure);
    s.Write("  ********");
    s.LineEnd();
    if (failure == code::kFileNotFound) {
        s.Line();
        s.Line("  File not found...you're missing one of the support files for this program.");
        s.Line(
            "  That file could be 'NIMB.CFG' and is needed to get a forecast.  You can make    that file by typing:");
        s.Line();
        s.Line("COPY CON NIMB.CFG <enter>");
        s.Line("\"\",\"\",\"\",\"\" <enter> ");
        s.Line("F6 <enter>");
    } else if (auto it = kExplanations.find(failure); it != kExplanations.end()) {
        s.Line();
        s.Line(it->second);
    }
    if (failure == code::kFileAlreadyOpen) con.files.CloseAll();
    s.Line();
    s.Write("  The error is in line number");
    s.Number(locationNumber);
    s.LineEnd();
    s.Line();
    s.Line("  If you cannot find what caused this error, please write down the error number");
    s.Line("  and the line number shown above, together with what you were doing when it");
    s.Line("  happened, and send them to the maker of this program.  With that, the problem");
    s.Line("  can be found and prevented in a later version.");
    s.Line("  Thank you for your help!");
    for (int i = 0; i < 4; ++i) s.Line();
    con.keyboard.EnterWhole("Press any key to resume with program. ");
    DrawTitleBox(con);
}

Outcome MainTrap(Console& con, FailureCode failure, int locationNumber) {
    ErrorScreen(con, failure, locationNumber);
    // The outcome is chosen after the user has left the error screen. Codes with an explanation
    // but no case here, such as 24 and 27, go to the main menu.
    switch (failure) {
        case code::kDataMismatch: return Outcome::NextStep;
        case code::kOverflow: return Outcome::DayEntry;
        case code::kDeviceFault: return Outcome::NextStep;
        case code::kFileAlreadyOpen: con.files.CloseAll(); return Outcome::NextStep;
        default: return Outcome::MainMenu;
    }
}

// The code is not used: every printer failure gets the same message.
Outcome PrinterTrap(Console& con, FailureCode) {
    Screen& s = con.screen;
    s.Color(20);
    s.Line();
    s.Line();
    s.Write("       Printer error");
    // Only the colour changes; Write left the cursor on the row, so both parts form one line.
    s.Color(14);
    s.Line("...Please correct and try again.");
    s.Line();
    s.Line("          Hit a key...");
    s.Line();
    s.Line();
    con.keyboard.WaitKey();
    // Later text would otherwise keep the message's colour 14.
    s.Color(1);
    return Outcome::NextStep;
}

// Codes other than file not found get the prompt without a message of their own.
Outcome ListingTrap(Console& con, FailureCode failure) {
    if (failure == code::kFileNotFound) {
        con.screen.Line();
        con.screen.Line("                  No months entered yet.");
    }
    ContinuePrompt(con);
    return Outcome::LogMenu;
}

}  // namespace nimbrel::shell
