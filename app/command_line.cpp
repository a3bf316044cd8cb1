#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "app/init_folder.h"
#include "console/printable.h"
#include "values/version.h"

namespace nimbrel::app {

namespace {

constexpr int kRefusedStart = 1;    // no terminal, or no folder to work in
constexpr int kBadCommandLine = 2;  // an unknown option, an argument, or -C without its folder

constexpr std::string_view kDescription =
    "Nimbrel, a home weather program for an 80 x 25 text screen: a 24-hour forecast from the barometer, a weather\n"
    "log kept in one file a month, five calculators and reference pages.\n"
    "\n"
    "It works in the current directory, or in the folder of -C: NIMB.CFG (your location), the month files\n"
    "NIM-YYYY.MMM and the fact files (*.dat; the installed ones where the folder has none). A new folder\n"
    "starts with `nimbrel --init -C DIR`, which makes DIR and writes the starter NIMB.CFG there.\n";

constexpr std::string_view kEnvironment =
    "Environment:\n"
    "  TERM               the kind of terminal\n"
    "  COLORTERM          truecolor or 24bit: the exact colours of the old screen\n"
    "  NO_COLOR           set and not empty: no colour; bold, underline and reverse video instead\n"
    "  LPDEST, PRINTER    the printer, read by lp (else the default destination, lpstat -d)\n"
    "\n"
    "See nimbrel(1).";

// One line on standard error.
void Say(const std::string& message) { std::cerr << "nimbrel: " << message << '\n' << std::flush; }

// Moves into `folder`; false, with its line said, when it cannot.
bool MoveInto(const std::string& folder) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    const std::string shown = console::Printable(folder);
    if (!std::filesystem::exists(status)) {
        Say("no such folder: " + shown);
        return false;
    }
    if (!std::filesystem::is_directory(status)) {
        Say("not a folder: " + shown);
        return false;
    }
    if (::chdir(folder.c_str()) != 0) {
        Say("cannot work in " + shown + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

// The options: --help, --version and --init answered, a bad command line refused, the folder of -C moved into.
std::optional<int> SettleOptions(int argc, const char* const* argv) {
    CLI::App app(std::string(kDescription), "nimbrel");
    app.footer(std::string(kEnvironment));
    app.set_version_flag("--version", std::string("nimbrel ") + values::kVersionText, "Print the version and exit");
    std::string folder;
    const CLI::Option* folderOption =
        app.add_option("-C,--folder", folder, "Work in DIR instead of the current directory")->type_name("DIR");
    bool init = false;
    app.add_flag("--init", init, "Write the starter NIMB.CFG into the folder (of -C, made when missing) and exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);  // --help, --version
        Say(console::Printable(e.what()));
        std::cerr << app.help() << std::flush;
        return kBadCommandLine;
    }
    if (init) {
        const InitOutcome outcome = InitFolder(folderOption->count() > 0 ? folder : ".");
        if (!outcome.written) {
            Say(outcome.message);
            return kRefusedStart;
        }
        std::cout << outcome.message << '\n' << std::flush;
        return 0;
    }
    if (folderOption->count() > 0 && !MoveInto(folder)) return kRefusedStart;
    return std::nullopt;
}

}  // namespace

std::optional<int> SettleCommandLine(int argc, const char* const* argv) {
    // A start without arguments, the usual one, has no options to parse.
    if (argc > 1)
        if (const std::optional<int> ended = SettleOptions(argc, argv)) return ended;
    for (auto [fd, name] : {std::pair{STDIN_FILENO, "input"}, std::pair{STDOUT_FILENO, "output"}}) {
        if (!::isatty(fd)) {
            Say(std::string("needs a terminal, and its standard ") + name + " is not one");
            return kRefusedStart;
        }
    }
    return std::nullopt;
}

}  // namespace nimbrel::app
