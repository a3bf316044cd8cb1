#include "forecast/rules/rule_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "forecast/rules/tables.h"

namespace nimbrel::forecast {
namespace {

using Lines = std::vector<std::string>;

Observation Obs(int16_t mb, char tendency, int16_t sky, int16_t wind, int16_t t = 45) {
    Observation obs;
    obs.pressureMb = mb;
    obs.tendency = tendency;
    obs.skyCondition = sky;
    obs.windDirection = wind;
    obs.temperature = t;
    return obs;
}

// The phrases as they stand alone on a line.
const std::string kClear = "    Clear or scattered clouds";
const std::string kClearing = "    Clearing";
const std::string kIncreasing = "    Increasing clouds";
const std::string kOvercast = "    Continued overcast";
const std::string kPrecip24 = "    Precipitation possible within 24 hours";
const std::string kPrecip12 = "    Precipitation possible within 12 hours";
const std::string kPrecip8 = "    Precipitation possible within 8 hours";
const std::string kHeavy = "    Possible period of heavy precip";
const std::string kContinuing = "    Precip. continuing";
const std::string kEnding12 = "    Precip. ending within 12 hours";
const std::string kEnding6 = "    Precip. ending within 6 hours";
const std::string kWindy = "    Windy";
const std::string kShift = "    Possible wind shift to W, NW, or N";
const std::string kCool = "    Continued cool or cold";
const std::string kMild = "    Continued mild or warm";
const std::string kColder = "    Turning colder";
const std::string kRising = "    Slowly rising temperatures";
const std::string kLittle = "    Little temperature change";
const std::string kThunder = "    Possible thunder storms";
const std::string kIfRises = "    If barometer rises for the next 6 hours then";
const std::string kChance40 = "    40 % chance of precip";
const std::string kChance80 = "    80 % chance of precip";
const std::string kIfFalls = "    If barometer falls for the next 6 hours, then ";
// The composed lines, for a temperature of 45.
const std::string kTemp = "    The temperature is 45 degrees";
const std::string kDefault = "    Little change in forecast.";

struct RuleCase {
    int rule;
    Observation obs;
    std::vector<int> matching;  // every rule that matches the observation, in order
    Lines screen;
    Lines printer = {};  // empty: the screen lines
};

// One observation per rule that makes it match, at 45 degrees unless said otherwise. Where the rule cannot match
// alone, the others that match with it are listed; their lines are those of their own row, so the whole screen
// of each case follows from this table.
const std::vector<RuleCase> kRuleCases = {
    {1, Obs(1030, 'S', 1, 3), {1}, {kClear, kTemp, kLittle, "    If it's been cold, then ", kCool}},
    {2, Obs(1020, 'S', 1, 1), {2, 8}, {kClear, kTemp, kLittle}},
    {3, Obs(1020, 'S', 5, 2), {3, 7}, {kMild, kTemp, kIfRises, kEnding12}},
    {4,
     Obs(1020, 'S', 4, 2),
     {4, 6},
     {kOvercast, kTemp, "    However, if barometer rises for the next 6 hours then", kClear}},
    {5,
     Obs(1020, 'S', 1, 7),
     {5, 8},
     {kClear, kIncreasing, kRising, "    The temperature is 45  and will rise to approx 50 degrees", kPrecip24}},
    {6, Obs(1020, 'S', 4, 7), {6}, {kWindy, kLittle}},
    {7, Obs(1020, 'S', 5, 4), {7}, {kHeavy, kTemp, kThunder}},
    {8, Obs(1020, 'F', 1, 1), {8}, {kLittle, "    However, if barometer falls for the next 6 hours, then ", kClear}},
    {9, Obs(1020, 'S', 3, 4), {9}, {kOvercast, kIfFalls, kChance40}},
    {10,
     Obs(1020, 'S', 3, 7),
     {6, 10},
     {kPrecip12, kTemp, "    Slowly rising temperatures up to approx 50 "},
     {kPrecip12, kTemp, kRising}},
    {11, Obs(1020, 'S', 4, 3), {11}, {kPrecip12, kTemp, kCool}},
    {12, Obs(1020, 'S', 1, 3), {12}, {kIncreasing, kPrecip24, kCool}},
    {13, Obs(1012, 'S', 1, 1, 35), {13, 16}, {kClear, "    The temperature is 35 degrees", kCool}},
    {14,
     Obs(1012, 'S', 4, 1),
     {14},
     {kClearing, "    Turning colder to approx 38 degrees"},
     {kClearing, "    Turning colder to approx.  38 degrees"}},
    {15, Obs(1012, 'S', 5, 1), {15}, {kTemp, kEnding6, kClearing, kColder}},
    {16,
     Obs(1012, 'S', 1, 3),
     {16},
     {kIncreasing, kRising, "If dry climate summer, then     Clear or scattered clouds", kMild}},
    {17, Obs(1012, 'S', 2, 7), {17}, {kIncreasing, "    Slowly rising temperatures to approx 50 degrees", kPrecip24}},
    {18, Obs(1012, 'S', 3, 7), {18}, {kTemp, kPrecip8}},
    {19, Obs(1012, 'S', 3, 3), {19}, {kPrecip8, kWindy, kCool}},
    {20, Obs(1012, 'S', 4, 3), {20}, {kContinuing, "    The temperature is 45 degrees and should remain steady."}},
    {21, Obs(1012, 'S', 3, 4), {21}, {kPrecip24, kThunder}},
    {22, Obs(1012, 'S', 2, 4), {22}, {kPrecip24, kThunder, kTemp, kLittle}},
    {23, Obs(1000, 'S', 1, 1), {23}, {kTemp, kClear}},
    {24, Obs(1000, 'S', 2, 6), {24}, {kLittle}},
    {25, Obs(1000, 'S', 4, 6), {25, 32}, {kClearing, kWindy, "    Turning colder to approx.  40 degrees"}},
    {26, Obs(1000, 'S', 5, 6), {26, 31}, {kEnding6, kWindy, kTemp, kColder}},
    {27, Obs(1000, 'S', 4, 5), {27, 35}, {kOvercast, kWindy, kShift, kCool}},
    {28, Obs(1000, 'S', 1, 7), {28}, {kIncreasing, kPrecip12, kHeavy, kWindy, kTemp, kMild}},
    {29, Obs(1000, 'S', 4, 7), {29}, {kPrecip8, kHeavy, kWindy, kShift}},
    {30, Obs(1000, 'S', 5, 7), {30}, {kHeavy, kEnding12, kWindy, kShift, "    Turning colder to approx.  40 degrees"}},
    {31, Obs(1000, 'S', 5, 2), {30, 31}, {kTemp, kContinuing, kHeavy}},
    {32, Obs(1000, 'F', 4, 6), {32}, {kChance80, kHeavy}},
    {33, Obs(1000, 'F', 1, 4), {33}, {kIncreasing, kIfFalls, kChance80}},
    {34, Obs(1000, 'F', 4, 1), {32, 34}, {kOvercast, kTemp, kCool}},
    {35, Obs(1000, 'F', 4, 3), {35}, {kPrecip8, kWindy, kTemp, kCool}},
    {36, Obs(1000, 'S', 5, 3), {36}, {kHeavy, kContinuing, kWindy, kShift}},
    {37, Obs(1000, 'S', 3, 2), {37}, {kTemp, kPrecip24}},
    {38, Obs(1000, 'F', 4, 2), {32, 38}, {kPrecip12, kThunder}},
};

const RuleCase& CaseOf(int rule) { return kRuleCases.at(static_cast<size_t>(rule - 1)); }
Lines PrinterLinesOf(const RuleCase& c) { return c.printer.empty() ? c.screen : c.printer; }

struct Shown {
    Lines screen;   // the lines on the screen
    Lines printer;  // every printed line
};

// The lines the report writes for the observation.
Shown Apply(const Observation& obs, bool printing) {
    ForecastText text = ForecastLines(obs, printing);
    return {std::move(text.screen), std::move(text.printer)};
}

TEST(ForecastRules, EachRuleMatchesAndWritesItsLines) {
    for (const RuleCase& c : kRuleCases) {
        SCOPED_TRACE("R" + std::to_string(c.rule));
        ASSERT_EQ(c.rule, &c - kRuleCases.data() + 1);

        // The texts, with their trailing blanks, and the rules that match.
        std::vector<int> numbers;
        for (const RuleLines& lines : MatchingRules(c.obs)) {
            numbers.push_back(lines.rule);
            if (lines.rule != c.rule) continue;
            EXPECT_EQ(lines.screen, c.screen);
            EXPECT_EQ(lines.printer, PrinterLinesOf(c));
        }
        EXPECT_EQ(numbers, c.matching);

        // Printing off: every matching rule's lines, in order, and nothing printed.
        Lines all;
        for (int n : c.matching) all.insert(all.end(), CaseOf(n).screen.begin(), CaseOf(n).screen.end());
        Shown off = Apply(c.obs, false);
        EXPECT_EQ(off.screen, all);
        EXPECT_TRUE(off.printer.empty());

        // Printing on: the first matching rule only, on the screen and on paper.
        const RuleCase& first = CaseOf(c.matching.front());
        Shown on = Apply(c.obs, true);
        EXPECT_EQ(on.screen, first.screen);
        EXPECT_EQ(on.printer, PrinterLinesOf(first));
    }
}

// Each line's phrases stand in its text in the order given; the lines after a condition on the coming hours (and
// the dry summer's line) are the only conditional ones.
TEST(ForecastRules, PhrasesOfEachLineAndItsCondition) {
    const std::vector<std::pair<int, size_t>> conditional = {{1, 4}, {3, 3}, {4, 3}, {8, 2}, {9, 2}, {16, 2}, {33, 2}};
    for (const RuleCase& c : kRuleCases) {
        SCOPED_TRACE("R" + std::to_string(c.rule));
        const std::vector<LinePhrases> phrases = PhrasesOfRule(c.rule);
        ASSERT_EQ(phrases.size(), c.screen.size());
        for (size_t i = 0; i < phrases.size(); ++i) {
            size_t at = 0;
            for (int n : phrases[i].phrases) {
                at = c.screen[i].find(Phrase(n), at);
                ASSERT_NE(at, std::string::npos) << "line " << i << ", phrase " << n;
                at += Phrase(n).size();
            }
            const bool expected =
                std::find(conditional.begin(), conditional.end(), std::pair{c.rule, i}) != conditional.end();
            EXPECT_EQ(phrases[i].conditional, expected) << "line " << i;
        }
    }
    EXPECT_TRUE(PhrasesOfRule(0).empty());
    EXPECT_TRUE(PhrasesOfRule(kRuleCount + 1).empty());
}

TEST(ForecastRules, PressureBandLimits) {
    struct Case {
        int16_t mb;
        int band;
    };
    const Case cases[] = {{1151, 1}, {1023, 1}, {1022, 2}, {1016, 2}, {1015, 3}, {1009, 3}, {1008, 4}, {800, 4}};
    for (const Case& c : cases) EXPECT_EQ(PressureBand(c.mb), c.band) << c.mb;
}

TEST(ForecastRules, WorkedExamplesCombineRulesUnlessPrinting) {
    struct Case {
        const char* name;
        Observation obs;
        bool printing;
        Lines screen;
        Lines printer;
    };
    const Lines r13at35 = {kClear, "    The temperature is 35 degrees", kCool};
    const Lines r16 = {kIncreasing, kRising, "If dry climate summer, then     Clear or scattered clouds", kMild};
    const Lines r25 = {kClearing, kWindy, "    Turning colder to approx.  40 degrees"};
    auto join = [](std::initializer_list<Lines> parts) {
        Lines all;
        for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const Case cases[] = {
        {"1012 rising, clear, west, 35: R13, R16, R22",
         Obs(1012, 'R', 1, 4, 35),
         false,
         join({r13at35, r16, {kPrecip24, kThunder, "    The temperature is 35 degrees", kLittle}}),
         {}},
        {"the same at 40: R16 and R22 only",
         Obs(1012, 'R', 1, 4, 40),
         false,
         join({r16, {kPrecip24, kThunder, "    The temperature is 40 degrees", kLittle}}),
         {}},
        {"the same at 35, printing: R13 alone", Obs(1012, 'R', 1, 4, 35), true, r13at35, r13at35},
        {"1000 rising, overcast, south west: R25, R29, R32, R38",
         Obs(1000, 'R', 4, 8),
         false,
         join({r25, {kPrecip8, kHeavy, kWindy, kShift}, {kChance80, kHeavy}, {kPrecip12, kThunder}}),
         {}},
        {"the same, printing: R25 alone", Obs(1000, 'R', 4, 8), true, r25, r25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shown shown = Apply(c.obs, c.printing);
        EXPECT_EQ(shown.screen, c.screen);
        EXPECT_EQ(shown.printer, c.printer);
    }
}

TEST(ForecastRules, DefaultLineWhenNoRuleMatches) {
    const Observation cases[] = {
        Obs(1030, 'R', 3, 5), Obs(1030, 'F', 4, 1), Obs(1030, 'S', 5, 8), Obs(1012, 'S', 2, 1),
        Obs(1012, 'S', 2, 3), Obs(1012, 'S', 2, 5), Obs(1012, 'F', 5, 2),
    };
    for (const Observation& obs : cases) {
        SCOPED_TRACE(testing::Message() << obs.pressureMb << " " << obs.tendency << " sky " << obs.skyCondition
                                        << " wind " << obs.windDirection);
        EXPECT_TRUE(MatchingRules(obs).empty());
        for (bool printing : {false, true}) {
            Shown shown = Apply(obs, printing);
            EXPECT_EQ(shown.screen, Lines{kDefault});
            EXPECT_EQ(shown.printer, printing ? Lines{kDefault} : Lines{});
        }
    }
}

// The temperature goes into the lines and the R13 test as entered, whatever the unit (the rules know none); t + 5,
// t - 5 and t - 7 are 16-bit sums.
TEST(ForecastRules, TemperatureAsEntered) {
    struct Case {
        Observation obs;
        int rule;
        size_t line;
        std::string screen;
        std::string printer;  // empty: the screen line
    };
    const Case cases[] = {
        {Obs(1000, 'S', 1, 1, -3), 23, 0, "    The temperature is-3 degrees", ""},
        {Obs(1012, 'S', 4, 1, 2), 14, 1, "    Turning colder to approx-5 degrees",
         "    Turning colder to approx. -5 degrees"},
        {Obs(1020, 'S', 1, 7, -5), 5, 3, "    The temperature is-5  and will rise to approx 0 degrees", ""},
        {Obs(1012, 'S', 2, 7, 32767), 17, 1, "    Slowly rising temperatures to approx-32764 degrees", ""},
        {Obs(1000, 'S', 4, 6, -32768), 25, 2, "    Turning colder to approx.  32763 degrees", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        std::vector<RuleLines> matching = MatchingRules(c.obs);
        ASSERT_FALSE(matching.empty());
        ASSERT_EQ(matching.front().rule, c.rule);
        EXPECT_EQ(matching.front().screen.at(c.line), c.screen);
        EXPECT_EQ(matching.front().printer.at(c.line), c.printer.empty() ? c.screen : c.printer);
    }

    struct R13Case {
        int16_t t;
        bool r13;
    };
    const R13Case r13Cases[] = {{35, true}, {40, false}, {39, true}, {-40, true}};
    for (const R13Case& c : r13Cases) {
        SCOPED_TRACE(testing::Message() << c.t);
        Shown shown = Apply(Obs(1012, 'S', 1, 1, c.t), true);
        ASSERT_FALSE(shown.printer.empty());
        EXPECT_EQ(shown.printer.front(), c.r13 ? kClear : kIncreasing);
    }
}

// Each rule as the table holds it: the lines with the temperature as " t ", which the forecast writes as entered.
TEST(ForecastRules, EachRuleDescribed) {
    const std::optional<RuleDescription> r1 = DescribeRule(1);
    ASSERT_TRUE(r1);
    EXPECT_EQ(r1->band, 1);
    EXPECT_FALSE(r1->notFalling);
    EXPECT_EQ(r1->skies, (std::vector<int>{1, 2}));
    EXPECT_EQ(r1->winds, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(r1->screen,
              (Lines{kClear, "    The temperature is t degrees", kLittle, "    If it's been cold, then ", kCool}));
    EXPECT_TRUE(r1->printer.empty());

    const std::optional<RuleDescription> r10 = DescribeRule(10);
    ASSERT_TRUE(r10);
    EXPECT_EQ(r10->screen.back(), "    Slowly rising temperatures up to approx t+5 ");
    EXPECT_EQ(r10->printer.back(), kRising);
    EXPECT_EQ(DescribeRule(13)->belowForty, true);
    EXPECT_EQ(DescribeRule(13)->notFalling, true);
    EXPECT_EQ(DescribeRule(14)->screen.back(), "    Turning colder to approx t-7 degrees");
    EXPECT_EQ(DescribeRule(0), std::nullopt);
    EXPECT_EQ(DescribeRule(kRuleCount + 1), std::nullopt);

    // With the temperature put in, each rule's lines are those it writes.
    int compared = 0;
    for (int rule = 1; rule <= kRuleCount; ++rule) {
        const RuleDescription d = *DescribeRule(rule);
        const Observation obs =
            Obs(d.band == 1   ? 1030
                : d.band == 2 ? 1020
                : d.band == 3 ? 1012
                              : 1000,
                'S', static_cast<int16_t>(d.skies.front()), static_cast<int16_t>(d.winds.front()), 35);
        for (const RuleLines& lines : MatchingRules(obs)) {
            if (lines.rule != rule) continue;
            Lines described = d.screen;
            for (std::string& line : described)
                for (const auto& [from, to] : {std::pair<std::string, std::string>{" t+5 ", " 40 "},
                                               {" t-7 ", " 28 "},
                                               {" t-5 ", " 30 "},
                                               {" t ", " 35 "}})
                    if (const size_t at = line.find(from); at != std::string::npos) line.replace(at, from.size(), to);
            EXPECT_EQ(described, lines.screen) << rule;
            ++compared;
        }
    }
    EXPECT_EQ(compared, kRuleCount);
}

}  // namespace
}  // namespace nimbrel::forecast
