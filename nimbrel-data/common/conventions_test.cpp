#include "nimbrel-data/common/conventions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "values/civil_date.h"

namespace nimbrel::companion {
namespace {

TEST(ColourAllowed, OnlyOnATerminalWithoutNoColor) {
    EXPECT_TRUE(ColourAllowed(true, nullptr));
    EXPECT_TRUE(ColourAllowed(true, ""));
    EXPECT_FALSE(ColourAllowed(true, "1"));
    EXPECT_FALSE(ColourAllowed(false, nullptr));
    EXPECT_FALSE(ColourAllowed(false, ""));
}

TEST(Numbers, WriteDotDecimalsWhateverTheLocale) {
    // Both the C and the C++ global locale set to one with decimal commas, where the system has it.
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    std::locale previous;
    if (german) previous = std::locale::global(std::locale("de_DE.UTF-8"));
    struct Case {
        double value;
        int decimals;
        std::string text;
    };
    const Case cases[] = {{4.2384, 1, "4.2"}, {-11, 0, "-11"},           {-0.04, 1, "0.0"},  {-0.0, 0, "0"},
                          {0.05, 1, "0.1"},   {1234567.5, 0, "1234568"}, {-12.8, 1, "-12.8"}};
    for (const Case& c : cases) EXPECT_EQ(Fixed(c.value, c.decimals), c.text) << c.value;
    EXPECT_EQ(Shortest(52.52), "52.52");
    EXPECT_EQ(Shortest(-0.1), "-0.1");
    EXPECT_EQ(Shortest(13.405000000000001), "13.405000000000001");
    if (german) {
        std::locale::global(previous);
        std::setlocale(LC_ALL, "C");
    }
}

TEST(Shortened, CutsALongValueOutsideAnyCharacter) {
    EXPECT_EQ(Shortened("hot"), "hot");
    EXPECT_EQ(Shortened(std::string(40, 'x')), std::string(40, 'x'));
    EXPECT_EQ(Shortened(std::string(41, 'x')), std::string(40, 'x') + "\u2026");
    EXPECT_EQ(Shortened("abcd\u00e9fgh", 5), "abcd\u2026");  // not inside the two bytes of the e acute
    EXPECT_EQ(Shortened("abcd\u00e9fgh", 6), "abcd\u00e9\u2026");
}

TEST(CivilDate, ParsesOnlyDaysThatExist) {
    struct Case {
        const char* text;
        std::optional<values::CivilDate> date;
    };
    const Case cases[] = {
        {"2026-03-29", values::CivilDate{2026, 3, 29}},
        {"2024-02-29", values::CivilDate{2024, 2, 29}},
        {"2000-02-29", values::CivilDate{2000, 2, 29}},
        {"0001-01-01", values::CivilDate{1, 1, 1}},
        {"1900-02-29", std::nullopt},
        {"2026-02-29", std::nullopt},
        {"2026-04-31", std::nullopt},
        {"2026-13-01", std::nullopt},
        {"2026-00-10", std::nullopt},
        {"2026-01-00", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"2026-3-29", std::nullopt},
        {"2026-03-29x", std::nullopt},
        {"2026/03/29", std::nullopt},
        {"+026-03-29", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(values::ParseDate(c.text), c.date) << c.text;
    EXPECT_EQ(values::ParseMonth("2026-06"), (values::CivilDate{2026, 6, 1}));
    for (const char* bad : {"2026-13", "2026-6", "2026-06-01", "June"})
        EXPECT_EQ(values::ParseMonth(bad), std::nullopt) << bad;
}

TEST(CivilDate, CountsDaysAcrossLeapYearsAndEras) {
    EXPECT_EQ(values::DaysFromCivil({1970, 1, 1}), 0);
    EXPECT_EQ(values::DaysFromCivil({2000, 3, 1}) - values::DaysFromCivil({2000, 2, 28}), 2);
    EXPECT_EQ(values::DaysFromCivil({2100, 3, 1}) - values::DaysFromCivil({2100, 2, 28}), 1);
    EXPECT_EQ(values::DaysFromCivil({2026, 6, 22}), 20626);
    EXPECT_EQ(values::DaysFromCivil({1969, 12, 31}), -1);
    EXPECT_EQ(values::IsoDate({2026, 3, 8}), "2026-03-08");
}

TEST(CivilDate, TheDayAfterAndTheDayBefore) {
    const std::pair<values::CivilDate, values::CivilDate> days[] = {
        {{2026, 3, 8}, {2026, 3, 9}},  {{2024, 2, 28}, {2024, 2, 29}}, {{2024, 2, 29}, {2024, 3, 1}},
        {{2100, 2, 28}, {2100, 3, 1}}, {{2026, 4, 30}, {2026, 5, 1}},  {{2026, 12, 31}, {2027, 1, 1}},
    };
    for (const auto& [day, after] : days) {
        EXPECT_EQ(values::NextDay(day), after) << values::IsoDate(day);
        EXPECT_EQ(values::PreviousDay(after), day) << values::IsoDate(after);
    }
}

// Runs a small command with one subcommand whose action returns `status` or throws, and gives the exit status.
// What a run of `nimbrel-data ARGS` wrote to the streams it was given, and its status.
struct Ran {
    int status = 0;
    std::string out, err;
};

enum class Colour { Red, Green };

Ran RunWith(
    std::vector<const char*> args,
    std::function<int(const Streams&)> action = [](const Streams&) { return kSuccess; }) {
    std::ostringstream out, err;
    CommandLine app("test", "nimbrel-data", {out, err});
    app.require_subcommand(1);
    CLI::App* sub = app.add_subcommand("try", "A subcommand");
    int number = 0;
    sub->add_option("--number", number, "A whole number");
    Colour colour = Colour::Red;
    AddChoiceOption(*sub, "--colour", colour, {{"red", Colour::Red}, {"green", Colour::Green}}, "A colour");
    SetAction(*sub, [&](const Streams& io) {
        if (colour == Colour::Green) io.out << "green\n";
        return action(io);
    });
    args.insert(args.begin(), "nimbrel-data");
    const int status = Run(app, static_cast<int>(args.size()), args.data());
    return {status, out.str(), err.str()};
}

TEST(Run, MapsTheCommandLineAndTheActionToExitStatusesOnTheStreamsGiven) {
    EXPECT_EQ(RunWith({"try"}).status, 0);
    EXPECT_EQ(RunWith({"--help"}).status, 0);
    const Ran help = RunWith({"try", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: nimbrel-data try"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("red|green"), std::string::npos) << help.out;
    EXPECT_EQ(RunWith({"try"}, [](const Streams&) { return kRefused; }).status, 1);
    const Ran failed = RunWith({"try"}, [](const Streams&) -> int { throw std::runtime_error("disk on fire"); });
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "nimbrel-data: disk on fire\n");
    const Ran chosen = RunWith({"try", "--colour", "GREEN"});
    EXPECT_EQ(chosen.status, 0);
    EXPECT_EQ(chosen.out, "green\n");
    const Ran complained = RunWith({"try"}, [](const Streams& io) {
        io.out << "result\n";
        Complain(io, "NIM-1992.JAN", 3, "a \x1B[2J message");
        return kRefused;
    });
    EXPECT_EQ(complained.out, "result\n");
    EXPECT_EQ(complained.err, "nimbrel-data: NIM-1992.JAN:3: a \\x1B[2J message\n");

    struct Case {
        std::vector<const char*> args;
        std::string message;
    };
    const Case cases[] = {
        {{}, "nimbrel-data: A subcommand is required (see 'nimbrel-data --help')\n"},
        {{"nope"}, "nimbrel-data: unknown subcommand 'nope' (see 'nimbrel-data --help')\n"},
        {{"try", "--bogus"},
         "nimbrel-data: try: The following argument was not expected: --bogus (see 'nimbrel-data try --help')\n"},
        {{"try", "--number", "many"},
         "nimbrel-data: try: Could not convert: --number = many (see 'nimbrel-data try --help')\n"},
        {{"try", "--number"}, "nimbrel-data: try: --number: 1 required INT missing (see 'nimbrel-data try --help')\n"},
        {{"try", "--number", "\x1B[2J"},
         "nimbrel-data: try: Could not convert: --number = \\x1B[2J (see 'nimbrel-data try --help')\n"},
        {{"try", "--colour", "blue"},
         "nimbrel-data: try: --colour: 'blue' is not one of red|green (see 'nimbrel-data try --help')\n"},
    };
    for (const Case& c : cases) {
        const Ran ran = RunWith(c.args);
        EXPECT_EQ(ran.status, 2);
        EXPECT_EQ(ran.err, c.message);
        EXPECT_EQ(ran.out, "");
    }
}

}  // namespace
}  // namespace nimbrel::companion
