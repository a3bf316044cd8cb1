#pragma once
// The command line of the program and what is settled before the terminal is taken over, in this order, so that
// `nimbrel --help | less` works: the options (--help and --version answered on standard output, anything else
// refused with the usage on standard error), --init (the folder made ready, app/init_folder.h, and the program
// ends), the folder of -C (the program moves into it), and standard input and output being a terminal. Nothing here
// draws or changes a terminal mode.
#include <optional>

namespace nimbrel::app {

// The exit status when the program ends here, with what it had to say written: 0 after --help, --version or a
// folder made ready by --init, 1 for a folder it cannot work in (or make ready: NIMB.CFG there already) or no
// terminal, 2 for a bad command line. Nothing when the program is to run.
std::optional<int> SettleCommandLine(int argc, const char* const* argv);

}  // namespace nimbrel::app
