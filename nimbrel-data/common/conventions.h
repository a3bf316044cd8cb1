#pragma once
// What every subcommand of nimbrel-data shares: its exit statuses, the one-line message on standard error, the
// test for colour, text trimmed and upper-cased, numbers written with '.' decimals, and running the parsed command
// line.
//
// The command never calls setlocale: it runs in the "C" locale, so that the numbers it reads from the command line
// take '.' decimals whatever LC_ALL says; numbers it writes go through std::to_chars and never depend on a locale.
#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <string_view>

#include "console/printable.h"

namespace nimbrel::companion {

inline constexpr int kSuccess = 0;
inline constexpr int kRefused = 1;         // a finding, or an input refused
inline constexpr int kBadCommandLine = 2;  // an unknown option, a bad or missing value, a missing subcommand

// `text` safe to show on a terminal: control bytes (C0, DEL, C1) and bytes that are not UTF-8 become \xNN.
using console::Printable;

// Writes "nimbrel-data: MESSAGE" as one line to standard error.
void Complain(std::string_view message);
// Writes "nimbrel-data: FILE:LINE: MESSAGE" (without ":LINE" when `line` is 0) as one line to standard error.
void Complain(std::string_view file, int line, std::string_view message);

// Whether colour and other escape sequences may be written: only to a terminal, and not when NO_COLOR is set and
// not empty. The first form decides from its arguments, the second for a descriptor of this process.
bool ColourAllowed(bool isTerminal, const char* noColor);
bool ColourAllowed(int fd);

// `text` without the blanks and tabs around it.
std::string_view Trimmed(std::string_view text);
// `text` with the letters a to z upper-cased, as the program's file names are compared.
std::string Upper(std::string_view text);

// `text` (UTF-8) with blanks after it up to `width` characters; as it is when it is as wide already.
std::string Padded(std::string text, size_t width);

// `value` with `decimals` digits after the '.', rounded to nearest; never "-0".
std::string Fixed(double value, int decimals);
// The shortest text that reads back as the same double.
std::string Shortest(double value);

// Makes `action` the work of subcommand `sub`: it runs once the whole command line is read, and what it returns
// is the exit status. An action reports its own refusals (Complain) before it returns kRefused.
void SetAction(CLI::App& sub, std::function<int()> action);

// The option --folder DIR of subcommand `sub`: the weather log's folder, the program's working folder, read into
// `folder` (the current folder when not given).
void AddFolderOption(CLI::App& sub, std::string& folder);

// Reads the command line into `app` and runs the chosen subcommand's action. Returns the exit status: 0 after
// --help (written to standard output), the action's status, or 2 with a one-line message for a bad command line.
int Run(CLI::App& app, int argc, const char* const* argv);

}  // namespace nimbrel::companion
