#pragma once
// The forecast rules: 38 rules in four pressure bands, looked at in order. Each rule names the sky conditions and
// wind directions it applies to, whether it is skipped while the barometer is falling, and the lines it contributes,
// composed from the forecast phrases, the temperature as entered and a few connecting texts.
#include <cstdint>
#include <string>
#include <vector>

#include "forecast/observation.h"
#include "shell/console/console.h"
#include "shell/state.h"

namespace nimbrel::forecast {

// Band 1 from 1023 millibars up, band 2 from 1016 to 1022, band 3 from 1009 to 1015, band 4 up to 1008.
int PressureBand(int16_t pressureMb);

// What one matching rule contributes: its lines on the screen and on paper (the same texts unless the rule words
// its printed lines differently). Lines carry their blanks exactly, trailing ones included.
struct RuleLines {
    int rule = 0;  // 1 to 38
    std::vector<std::string> screen;
    std::vector<std::string> printer;
};

// The rules of the observation's band that match it, in the order they are looked at. Empty when none matches.
std::vector<RuleLines> MatchingRules(const Observation& obs);

// Writes the lines of the matching rules in light blue at the cursor, one row each, and sets State::saidFlag when
// a rule's lines are written; writes the default line when no rule matched. With printing on, only the first
// matching rule (or the default line) is written, to the screen first and then to the printer; the report adds
// the printer trailer after it. Printer failures go to the trap in force.
void ApplyRules(shell::Console& con, shell::State& state, const Observation& obs, bool printing);

}  // namespace nimbrel::forecast
