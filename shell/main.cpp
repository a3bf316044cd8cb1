// The program's entry point: the command line, then the real terminal, print spooler and clock, the working
// directory and the folder of the installed files, and the run.
#include <filesystem>

#include "shell/command_line.h"
#include "shell/console/platform/installed_folder.h"
#include "shell/console/platform/spooler_printer.h"
#include "shell/console/platform/standard_streams.h"
#include "shell/console/platform/terminal.h"
#include "shell/main_menu.h"

int main(int argc, char** argv) {
    using namespace nimbrel::shell;
    platform::OpenClosedStandardStreams();
    if (const std::optional<int> ended = SettleCommandLine(argc, argv)) return *ended;
    platform::Terminal terminal;
    platform::SpoolerPrinter printer;
    SystemClock clock;
    std::error_code ignored;
    Console con(terminal, printer, clock, std::filesystem::current_path(ignored), platform::InstalledFolder());
    Session session;
    int status = RunProgram(con, session);
    terminal.Finish(con.screen);
    return status;
}
