// The program's entry point: the command line, a change of the folder that was interrupted settled, then the real
// terminal, print spooler and clock, the working directory and the folder of the installed files, and the run.
#include <filesystem>
#include <iostream>

#include "app/command_line.h"
#include "app/main_menu.h"
#include "console/printable.h"
#include "platform/installed_folder.h"
#include "platform/spooler_printer.h"
#include "platform/standard_streams.h"
#include "platform/terminal.h"
#include "posix/folder_change.h"

int main(int argc, char** argv) {
    using namespace nimbrel;
    using namespace nimbrel::app;
    platform::OpenClosedStandardStreams();
    if (const std::optional<int> ended = SettleCommandLine(argc, argv)) return *ended;
    // A restore or import of the folder that was interrupted is finished or undone before anything reads it.
    const posix::Settling settled = posix::FinishInterruptedChange(".");
    if (!settled.status.Ok()) {
        std::cerr << "nimbrel: an interrupted " << console::Printable(settled.what)
                  << " of the folder cannot be finished or undone: " << console::Printable(settled.status.Message())
                  << '\n';
        return 1;
    }
    if (const std::string said = posix::Describe(settled); !said.empty())
        std::cerr << "nimbrel: " << console::Printable(said) << '\n';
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
