#pragma once
// The forecast rules as a table: 38 rules in four pressure bands, looked at in order. Each rule names the sky
// conditions and wind directions it applies to, whether it is skipped while the barometer is falling, and the lines
// it contributes, composed from the forecast phrases, the temperature as entered and a few connecting texts. Pure:
// an observation in, the lines out.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "forecast/rules/observation.h"

namespace nimbrel::forecast {

inline constexpr int kRuleCount = 38;

// Band 1 from 1023 millibars up, band 2 from 1016 to 1022, band 3 from 1009 to 1015, band 4 up to 1008.
int PressureBand(int16_t pressureMb);

// What a line of a rule says: the phrases it is composed of (1 to 33, in the order they stand; none for the
// connecting text "    If it's been cold, then "), and whether it holds only on a condition the line before
// states ("If barometer rises for the next 6 hours then", "If it's been cold, then ") or it states itself ("If dry
// climate summer, then ").
struct LinePhrases {
    std::vector<int> phrases;
    bool conditional = false;
    bool operator==(const LinePhrases&) const = default;
};

// The phrases of each screen line of rule 1 to 38; nothing for another number.
std::vector<LinePhrases> PhrasesOfRule(int rule);

// A rule as the table holds it: what it applies to and the lines it writes, the temperature entered written " t "
// and the figures made from it " t+5 ", " t-7 " ("    The temperature is t degrees").
struct RuleDescription {
    int band = 0;             // PressureBand
    bool notFalling = false;  // skipped while the barometer is falling
    bool belowForty = false;  // also needs a temperature below 40, in the unit entered
    std::vector<int> skies;   // the sky conditions it applies to, 1 to 5
    std::vector<int> winds;   // the wind directions, 1 to 8
    std::vector<std::string> screen;
    std::vector<std::string> printer;  // empty: printed as on the screen
};
// Rule 1 to kRuleCount; nothing for another number.
std::optional<RuleDescription> DescribeRule(int rule);

// What one matching rule contributes: its lines on the screen and on paper (the same texts unless the rule words
// its printed lines differently). Lines carry their blanks exactly, trailing ones included.
struct RuleLines {
    int rule = 0;  // 1 to 38
    std::vector<std::string> screen;
    std::vector<std::string> printer;
    std::vector<LinePhrases> phrases;  // one for each screen line
};

// The rules of the observation's band that match it, in the order they are looked at. Empty when none matches.
std::vector<RuleLines> MatchingRules(const Observation& obs);

// What a forecast writes: the screen lines of every matching rule in order and nothing printed; with printing on,
// the first matching rule's lines only, on the screen and on paper. The default line when no rule matches.
struct ForecastText {
    std::vector<std::string> screen;
    std::vector<std::string> printer;
};
ForecastText ForecastLines(const Observation& obs, bool printing);

}  // namespace nimbrel::forecast
