#include "forecast/rules/rule_table.h"

#include <cstdlib>
#include <functional>
#include <initializer_list>

#include "console/number_format.h"
#include "forecast/rules/tables.h"

namespace nimbrel::forecast {

namespace {

// How a forecast line is put together; t is the temperature as entered.
enum class Form {
    Phrase,      // one phrase alone
    Temp,        // P29, t, P33
    TempSteady,  // P29, t, P33, P32
    TempRise,    // P29, t, " and will rise to approx", t + 5, P33
    RiseTo,      // P17, " to approx", t + 5, P33
    RiseUpTo,    // P17, " up to approx", t + 5
    Colder7,     // P16, " to approx", t - 7, P33
    Colder7p,    // P16, " to approx. ", t - 7, P33
    Colder5,     // P16, " to approx. ", t - 5, P33
    ButRise,     // P20, P21
    ButFall,     // P20, P27
    Cold,        // "    If it's been cold, then "
    DrySummer,   // "If dry climate summer, then ", P1
};

struct Line {
    Form form;
    int phrase = 0;
};

constexpr Line P(int n) { return {Form::Phrase, n}; }
constexpr Line kTemp{Form::Temp};
constexpr Line kTempSteady{Form::TempSteady};
constexpr Line kTempRise{Form::TempRise};
constexpr Line kRiseTo{Form::RiseTo};
constexpr Line kRiseUpTo{Form::RiseUpTo};
constexpr Line kColder7{Form::Colder7};
constexpr Line kColder7p{Form::Colder7p};
constexpr Line kColder5{Form::Colder5};
constexpr Line kButRise{Form::ButRise};
constexpr Line kButFall{Form::ButFall};
constexpr Line kCold{Form::Cold};
constexpr Line kDrySummer{Form::DrySummer};

// A set of sky or wind codes, one bit each.
using Codes = uint16_t;
constexpr Codes Of(std::initializer_list<int> codes) {
    Codes bits = 0;
    for (int c : codes) bits = static_cast<Codes>(bits | (1u << c));
    return bits;
}
constexpr Codes kAnyWind = Of({1, 2, 3, 4, 5, 6, 7, 8});

bool Holds(Codes set, int code) { return code >= 1 && code <= 8 && (set >> code & 1u); }

struct Rule {
    int band;
    bool notFalling;  // skipped while the barometer is falling
    Codes sky;
    Codes wind;
    std::vector<Line> screen;
    std::vector<Line> printer = {};  // empty: the screen lines
    bool belowForty = false;         // also needs a temperature below 40, in the unit entered
};

// Rule n is entry n - 1, in the order the rules are looked at. Made at the first use, so that the rules can be
// applied from the initialiser of another file's static.
const std::vector<Rule>& Rules() {
    static const std::vector<Rule> rules = {
        // Band 1
        {1, false, Of({1, 2}), kAnyWind, {P(1), kTemp, P(18), kCold, P(14)}},
        // Band 2
        {2, true, Of({1, 2}), Of({1, 4, 6, 8}), {P(1), kTemp, P(18)}},
        {2, true, Of({5}), Of({2, 8}), {P(15), kTemp, P(22), P(10)}},
        {2, true, Of({4}), Of({2, 8}), {P(4), kTemp, kButRise, P(1)}},
        {2, false, Of({1, 2}), Of({2, 7, 8}), {P(1), P(3), P(17), kTempRise, P(5)}},
        {2, false, Of({3, 4}), Of({2, 7, 8}), {P(12), P(18)}},
        {2, false, Of({5}), Of({2, 4, 8}), {P(8), kTemp, P(19)}},
        {2, false, Of({1, 2}), Of({1, 2, 4, 6, 7, 8}), {P(18), kButFall, P(1)}},
        {2, false, Of({3}), Of({4, 6, 8}), {P(4), P(28), P(24)}},
        {2, false, Of({3}), Of({2, 7, 8}), {P(6), kTemp, kRiseUpTo}, {P(6), kTemp, P(17)}},
        {2, false, Of({4}), Of({3, 5}), {P(6), kTemp, P(14)}},
        {2, false, Of({1, 2}), Of({3, 5}), {P(3), P(5), P(14)}},
        // Band 3
        {3, true, Of({1}), Of({1, 4, 6, 8}), {P(1), kTemp, P(14)}, {}, true},  // and below 40
        {3, true, Of({4}), Of({1, 4, 6, 8}), {P(2), kColder7}, {P(2), kColder7p}},
        {3, true, Of({5}), Of({1, 4, 6, 8}), {kTemp, P(11), P(2), P(16)}},
        {3, false, Of({1}), kAnyWind, {P(3), P(17), kDrySummer, P(15)}},
        {3, false, Of({2}), Of({2, 7, 8}), {P(3), kRiseTo, P(5)}},
        {3, false, Of({3}), Of({2, 7, 8}), {kTemp, P(7)}},
        {3, false, Of({3}), Of({3, 5}), {P(7), P(12), P(14)}},
        {3, false, Of({4, 5}), Of({3, 5, 7}), {P(9), kTempSteady}},
        {3, false, Of({3, 4}), Of({4, 8}), {P(5), P(19)}},
        {3, false, Of({1, 2}), Of({2, 4, 6, 8}), {P(5), P(19), kTemp, P(18)}},
        // Band 4
        {4, true, Of({1}), Of({1, 4, 6, 8}), {kTemp, P(1)}},
        {4, true, Of({1, 2}), Of({2, 4, 6, 8}), {P(18)}},
        {4, true, Of({4}), Of({1, 4, 6, 8}), {P(2), P(12), kColder5}},
        {4, true, Of({5}), Of({1, 4, 6, 8}), {P(11), P(12), kTemp, P(16)}},
        {4, true, Of({4}), Of({5}), {P(4), P(12), P(13), P(14)}},
        {4, true, Of({1}), Of({2, 7, 8}), {P(3), P(6), P(8), P(12), kTemp, P(15)}},
        {4, true, Of({4}), Of({2, 7, 8}), {P(7), P(8), P(12), P(13)}},
        {4, true, Of({5}), Of({2, 7, 8}), {P(8), P(10), P(12), P(13), kColder5}},
        {4, true, Of({5}), Of({1, 2, 4, 6, 8}), {kTemp, P(9), P(8)}},
        {4, false, Of({4}), Of({1, 2, 4, 6, 8}), {P(26), P(8)}},
        {4, false, Of({1, 2}), Of({2, 4, 8}), {P(3), P(28), P(26)}},
        {4, false, Of({4}), Of({1}), {P(4), kTemp, P(14)}},
        {4, false, Of({4}), Of({3, 5}), {P(7), P(12), kTemp, P(14)}},
        {4, false, Of({5}), Of({3, 5}), {P(8), P(9), P(12), P(13)}},
        {4, false, Of({3}), Of({2, 8}), {kTemp, P(5)}},
        {4, false, Of({4}), Of({2, 8}), {P(6), P(19)}},
    };
    return rules;
}

// The plain number format of a whole number; t + 5 and the like are 16-bit sums that wrap at the ends.
std::string Num(int value) { return console::PlainNumber(static_cast<long>(static_cast<int16_t>(value))); }

// The temperature entered plus `offset`, as a line writes it.
using TemperatureText = std::function<std::string(int offset)>;

std::string Text(const Line& line, const TemperatureText& t) {
    auto p = [](int n) { return std::string(Phrase(n)); };
    switch (line.form) {
        case Form::Phrase: return p(line.phrase);
        case Form::Temp: return p(29) + t(0) + p(33);
        case Form::TempSteady: return p(29) + t(0) + p(33) + p(32);
        case Form::TempRise: return p(29) + t(0) + " and will rise to approx" + t(5) + p(33);
        case Form::RiseTo: return p(17) + " to approx" + t(5) + p(33);
        case Form::RiseUpTo: return p(17) + " up to approx" + t(5);
        case Form::Colder7: return p(16) + " to approx" + t(-7) + p(33);
        case Form::Colder7p: return p(16) + " to approx. " + t(-7) + p(33);
        case Form::Colder5: return p(16) + " to approx. " + t(-5) + p(33);
        case Form::ButRise: return p(20) + p(21);
        case Form::ButFall: return p(20) + p(27);
        case Form::Cold: return "    If it's been cold, then ";
        case Form::DrySummer: return "If dry climate summer, then " + p(1);
    }
    return {};
}

std::vector<std::string> Texts(const std::vector<Line>& lines, const TemperatureText& t) {
    std::vector<std::string> texts;
    for (const Line& line : lines) texts.push_back(Text(line, t));
    return texts;
}

std::vector<std::string> Texts(const std::vector<Line>& lines, int16_t t) {
    return Texts(lines, [t](int offset) { return Num(t + offset); });
}

std::vector<int> CodesOf(Codes set) {
    std::vector<int> codes;
    for (int code = 1; code <= 8; ++code)
        if (Holds(set, code)) codes.push_back(code);
    return codes;
}

// The phrases a line is composed of, in the order they stand in it.
std::vector<int> PhrasesOf(const Line& line) {
    switch (line.form) {
        case Form::Phrase: return {line.phrase};
        case Form::Temp:
        case Form::TempRise: return {29, 33};
        case Form::TempSteady: return {29, 33, 32};
        case Form::RiseTo: return {17, 33};
        case Form::RiseUpTo: return {17};
        case Form::Colder7:
        case Form::Colder7p:
        case Form::Colder5: return {16, 33};
        case Form::ButRise: return {20, 21};
        case Form::ButFall: return {20, 27};
        case Form::Cold: return {};
        case Form::DrySummer: return {1};
    }
    return {};
}

// Whether the line after `line` holds only on the condition that `line` states.
bool StatesCondition(const Line& line) {
    switch (line.form) {
        case Form::Phrase: return line.phrase == 22 || line.phrase == 28;
        case Form::ButRise:
        case Form::ButFall:
        case Form::Cold: return true;
        default: return false;
    }
}

bool Matches(const Rule& rule, const Observation& obs) {
    if (rule.notFalling && obs.tendency == 'F') return false;
    if (rule.belowForty && obs.temperature >= 40) return false;
    return Holds(rule.sky, obs.skyCondition) && Holds(rule.wind, obs.windDirection);
}

}  // namespace

std::vector<LinePhrases> PhrasesOfRule(int rule) {
    std::vector<LinePhrases> lines;
    const std::vector<Rule>& rules = Rules();
    if (rule < 1 || rule > static_cast<int>(rules.size())) return lines;
    bool afterCondition = false;
    for (const Line& line : rules[static_cast<size_t>(rule - 1)].screen) {
        lines.push_back({PhrasesOf(line), afterCondition || line.form == Form::DrySummer});
        afterCondition = StatesCondition(line);
    }
    return lines;
}

std::optional<RuleDescription> DescribeRule(int rule) {
    const std::vector<Rule>& rules = Rules();
    if (rule < 1 || rule > static_cast<int>(rules.size())) return std::nullopt;
    const Rule& r = rules[static_cast<size_t>(rule - 1)];
    // The temperature as the listing writes it: " t ", " t+5 ", " t-7 ".
    const TemperatureText t = [](int offset) {
        return " t" + (offset == 0 ? std::string() : (offset > 0 ? "+" : "-") + std::to_string(std::abs(offset))) + " ";
    };
    return RuleDescription{r.band,
                           r.notFalling,
                           r.belowForty,
                           CodesOf(r.sky),
                           CodesOf(r.wind),
                           Texts(r.screen, t),
                           r.printer.empty() ? std::vector<std::string>{} : Texts(r.printer, t)};
}

int PressureBand(int16_t pressureMb) {
    if (pressureMb >= 1023) return 1;
    if (pressureMb >= 1016) return 2;
    if (pressureMb >= 1009) return 3;
    return 4;
}

std::vector<RuleLines> MatchingRules(const Observation& obs) {
    const int band = PressureBand(obs.pressureMb);
    std::vector<RuleLines> matching;
    const std::vector<Rule>& rules = Rules();
    for (size_t i = 0; i < rules.size(); ++i) {
        const Rule& rule = rules[i];
        if (rule.band != band || !Matches(rule, obs)) continue;
        const int number = static_cast<int>(i) + 1;
        RuleLines lines{number, Texts(rule.screen, obs.temperature), {}, PhrasesOfRule(number)};
        lines.printer = rule.printer.empty() ? lines.screen : Texts(rule.printer, obs.temperature);
        matching.push_back(std::move(lines));
    }
    return matching;
}

ForecastText ForecastLines(const Observation& obs, bool printing) {
    const std::vector<RuleLines> matching = MatchingRules(obs);
    if (matching.empty()) {
        const std::string line(kDefaultForecastLine);
        return {{line}, printing ? std::vector<std::string>{line} : std::vector<std::string>{}};
    }
    if (printing) return {matching.front().screen, matching.front().printer};
    ForecastText text;
    for (const RuleLines& rule : matching)
        text.screen.insert(text.screen.end(), rule.screen.begin(), rule.screen.end());
    return text;
}

}  // namespace nimbrel::forecast
