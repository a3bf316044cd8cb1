#pragma once
// nimbrel-data calc: the program's five calculators without their screens, each beside today's reference formula.
#include <CLI/CLI.hpp>

namespace nimbrel::companion {

void AddCalcCommand(CLI::App& app);

}  // namespace nimbrel::companion
