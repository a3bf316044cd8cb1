#include "shell/error_screen.h"

#include <map>
#include <string_view>

#include "shell/title_box.h"

namespace nimbrel::shell {

namespace {

const std::map<FailureCode, std::string_view> kExplanations = {
    {FailureCode::DataMismatch, "  Data mismatch...this is probably a fluke, quit the program and start over"},
    {FailureCode::OutOfMemory, "  Out of memory...this program requires a minimum of 640 k"},
    {FailureCode::DivisionByZero, "  Attempt to divide by zero.  Dividing by zero is impossible"},
    {FailureCode::LineBufferOverflow, "  Line buffer overflow"},
    {FailureCode::DeviceTimeout, "  Device timeout..could be your printer."},
    {FailureCode::DeviceFault, "  Device fault, it could be your printer."},
    {FailureCode::OutOfPaper, "  Out of paper...load paper into your printer"},
    {FailureCode::BadFileNumber, "  Bad filename or number"},
    {FailureCode::FileAlreadyOpen, "  File already opened...this is probably a fluke, quit and start over."},
    {FailureCode::DeviceIo, "  Device Input/Output error"},
    {FailureCode::DiskFull, "  Disk full...delete some other files and try again"},
    {FailureCode::BadRecordNumber, "  Bad record number"},
    {FailureCode::BadFileName, "  Bad filename"},
    {FailureCode::DeviceUnavailable, "  Device unavailable"},
    {FailureCode::PermissionDenied, "  Disk is write protected or password protected"},
    {FailureCode::DiskNotReady, "  Disk not ready"},
    {FailureCode::DiskMedia, "  Disk media error"},
    {FailureCode::PathFileAccess, "  Path/File access error"},
    {FailureCode::PathNotFound, "  Path not found"},
};

}  // namespace

void ErrorScreen(Console& con, FailureCode failure, int locationNumber) {
    Screen& s = con.screen;
    s.Clear();
    s.Line();
    s.Write("  ********  ERROR #");
    s.Number(Number(failure));
    s.Write("  ********");
    s.LineEnd();
    if (failure == FailureCode::FileNotFound) {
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
    DrawTitleBox(con.screen);
}

}  // namespace nimbrel::shell
