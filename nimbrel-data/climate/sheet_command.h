#pragma once
// nimbrel-data sheet: a month of the log as the monthly record form, as text, a PDF page or printed.
#include <CLI/CLI.hpp>

namespace nimbrel::companion::climate {

void AddSheetCommand(CLI::App& app);

}  // namespace nimbrel::companion::climate
