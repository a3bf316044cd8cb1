#pragma once
// nimbrel-data rules: the program's forecast rules as the rule table holds them (forecast/rule_table.h): for each,
// the pressure band, sky conditions, wind directions and tendency it applies to, and its lines, each with the part
// of the weather the scorecard verifies it by (precipitation, sky or temperature), so that "R15" in the
// scorecard's rule table can be looked up.
#include <CLI/CLI.hpp>

namespace nimbrel::companion {

void AddRulesCommand(CLI::App& app);

}  // namespace nimbrel::companion
