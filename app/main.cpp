// The program's entry point: the command line, then the real terminal, print spooler and clock, the working
// directory and the folder of the installed files, and the run.
#include <filesystem>

#include "app/command_line.h"
#include "app/main_menu.h"
#include "platform/installed_folder.h"
#include "platform/spooler_printer.h"
#include "platform/standard_streams.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
    using namespace nimbrel;
    using namespace nimbrel::app;
    platform::OpenClosedStandardStreams();
    if (const std::optional<int> ended = SettleCommandLine(argc, argv)) return *ended;
    platform::Terminal terminal;
    platform::SpoolerPrinter printer;
    console::SystemClock clock;
    std::error_code ignored;
    console::Console con(terminal, printer, clock, std::filesystem::current_path(ignored), platform::InstalledFolder());
    Session session;
    int status = RunProgram(con, session);
    terminal.Finish(con.screen);
    return status;
}
