#pragma once
// nimbrel-data sheet: a month of the log as the monthly record form, as text, a PDF page or printed.
#include <CLI/CLI.hpp>

namespace nimbrel::companion::climate {

// Its line in the command's help, which the command shows without loading its module (nimbrel-data/modules/).
inline constexpr const char* kSheetHelp = "A month of the weather log as the monthly record form, to print";

void AddSheetCommand(CLI::App& app);

}  // namespace nimbrel::companion::climate
