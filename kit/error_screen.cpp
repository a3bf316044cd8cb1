#include "kit/error_screen.h"

#include <map>
#include <string_view>

#include "kit/title_box.h"

namespace nimbrel::kit {

namespace {

const std::map<console::FailureCode, std::string_view> kExplanations = {
    {console::FailureCode::DataMismatch, "  Data mismatch...this is probably a fluke, quit the program and start over"},
    {console::FailureCode::OutOfMemory, "  Out of memory...this program requires a minimum of 640 k"},
    {console::FailureCode::DivisionByZero, "  Attempt to divide by zero.  Dividing by zero is impossible"},
    {console::FailureCode::LineBufferOverflow, "  Line buffer overflow"},
    {console::FailureCode::DeviceTimeout, "  Device timeout..could be your printer."},
    {console::FailureCode::DeviceFault, "  Device fault, it could be your printer."},
    {console::FailureCode::OutOfPaper, "  Out of paper...load paper into your printer"},
    {console::FailureCode::BadFileNumber, "  Bad filename or number"},
    {console::FailureCode::FileAlreadyOpen, "  File already opened...this is probably a fluke, quit and start over."},
    {console::FailureCode::DeviceIo, "  Device Input/Output error"},
    {console::FailureCode::DiskFull, "  Disk full...delete some other files and try again"},
    {console::FailureCode::BadRecordNumber, "  Bad record number"},
    {console::FailureCode::BadFileName, "  Bad filename"},
    {console::FailureCode::DeviceUnavailable, "  Device unavailable"},
    {console::FailureCode::PermissionDenied, "  Disk is write protected or password protected"},
    {console::FailureCode::DiskNotReady, "  Disk not ready"},
    {console::FailureCode::DiskMedia, "  Disk media error"},
    {console::FailureCode::PathFileAccess, "  Path/File access error"},
    {console::FailureCode::PathNotFound, "  Path not found"},
};

}  // namespace

void ErrorScreen(console::Console& con, console::FailureCode failure, int locationNumber) {
    console::Screen& s = con.screen;
    s.Clear();
    s.Line();
    s.Write("  ********  ERROR #");
    s.Number(console::Number(failure));
    s.Write("  ********");
    s.LineEnd();
    if (failure == console::FailureCode::FileNotFound) {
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

}  // namespace nimbrel::kit
