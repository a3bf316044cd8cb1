#include "forecast/rules/zambretti.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace nimbrel::forecast {
namespace {

constexpr int N = 0, E = 4, S = 8, SW = 10, W = 12;

struct Worked {
    double hpa;
    Trend trend;
    std::optional<int> wind;
    int month;
    Hemisphere hemisphere;
    double index;
    char letter;
};

// The worked examples of the published algorithm, with the F each gives before it is rounded.
TEST(Zambretti, GivesThePublishedWorkedExamples) {
    constexpr Hemisphere kN = Hemisphere::North, kS = Hemisphere::South;
    const Worked cases[] = {
        {1030, Trend::Steady, std::nullopt, 1, kN, 0.187, 'A'},
        {1010, Trend::Steady, std::nullopt, 1, kN, 4.815, 'K'},
        {1000, Trend::Falling, S, 1, kN, 6.437, 'V'},
        {1000, Trend::Falling, S, 1, kS, 4.341, 'R'},
        {1020, Trend::Rising, N, 7, kN, 0.522, 'B'},
        {1013, Trend::Falling, W, 10, kN, 3.129, 'O'},
        {990, Trend::Steady, E, 3, kN, 9.698, 'S'},
        {1040, Trend::Rising, SW, 5, kN, -0.783, 'A'},
        {1016.9, Trend::Falling, std::nullopt, 8, kN, 2.524, 'O'},
    };
    for (const Worked& c : cases) {
        const ZambrettiForecast f = Zambretti({c.hpa, c.trend, c.wind, c.month, c.hemisphere});
        SCOPED_TRACE(std::to_string(c.hpa) + " hPa, month " + std::to_string(c.month));
        EXPECT_NEAR(f.index, c.index, 0.0005);
        EXPECT_EQ(f.letter, c.letter);
        EXPECT_EQ(f.text, ZambrettiText(c.letter));
    }
}

// The forecaster worked out again another way: in whole numbers (pressures in tenths of a hectopascal, the
// corrections in hundredths, the factors in ten-thousandths), so that F is exact and its rounding has no doubt;
// the wind turned by its opposite point's name; the season from a list of months.
struct Exact {
    static constexpr std::array<std::string_view, 16> kPoints = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                                                 "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
    static constexpr std::array<int64_t, 16> kHundredths = {520,   420,  320,  105,  -110, -315, -520, -835,
                                                            -1150, -940, -730, -525, -320, -115, 90,   305};

    static int Opposite(int point) {
        for (int other = 0; other < 16; ++other) {
            const std::string_view a = kPoints[static_cast<size_t>(point)], b = kPoints[static_cast<size_t>(other)];
            // The opposite point's name swaps N with S and E with W, letter by letter.
            std::string swapped(a);
            for (char& c : swapped) c = c == 'N' ? 'S' : c == 'S' ? 'N' : c == 'E' ? 'W' : c == 'W' ? 'E' : c;
            if (swapped == b) return other;
        }
        return -1;
    }

    static char Letter(int64_t tenthsHpa, Trend trend, std::optional<int> wind, int month, Hemisphere hemisphere) {
        int64_t hundredths = tenthsHpa * 10;
        if (wind) {
            const int point = hemisphere == Hemisphere::South ? Opposite(*wind) : *wind;
            hundredths += kHundredths[static_cast<size_t>(point)];
        }
        constexpr std::array<int, 6> kNorthernSummer = {4, 5, 6, 7, 8, 9};
        const bool northern = std::find(kNorthernSummer.begin(), kNorthernSummer.end(), month) != kNorthernSummer.end();
        const bool summer = northern != (hemisphere == Hemisphere::South);
        int64_t factor = 0, pivot = 0;
        std::string_view letters;
        switch (trend) {
            case Trend::Rising:
                factor = 1740, pivot = 103140, letters = "ABBCFGIJLMMQTY";
                if (summer) hundredths += 320;
                break;
            case Trend::Falling:
                factor = 1553, pivot = 102995, letters = "BDHORUVXXZ";
                if (summer) hundredths -= 320;
                break;
            case Trend::Steady: factor = 2314, pivot = 103081, letters = "ABBBEKNNPPSWWXXXZ"; break;
        }
        // F in millionths; rounded halves up, towards the greater whole number.
        const int64_t millionths = factor * (pivot - hundredths);
        const int64_t shifted = millionths + 500000;
        int64_t index = shifted >= 0 ? shifted / 1000000 : -((-shifted + 999999) / 1000000);
        if (index < 0) index = 0;
        if (index >= static_cast<int64_t>(letters.size())) index = static_cast<int64_t>(letters.size()) - 1;
        return letters[static_cast<size_t>(index)];
    }
};

TEST(Zambretti, AgreesWithAnExactComputationOverAGrid) {
    int compared = 0;
    for (int64_t tenths = 9400; tenths <= 10600; tenths += 7) {
        for (Trend trend : {Trend::Rising, Trend::Falling, Trend::Steady}) {
            for (int wind = -1; wind < 16; ++wind) {
                const std::optional<int> point = wind < 0 ? std::nullopt : std::optional<int>(wind);
                for (int month = 1; month <= 12; ++month) {
                    for (Hemisphere h : {Hemisphere::North, Hemisphere::South}) {
                        const char expected = Exact::Letter(tenths, trend, point, month, h);
                        const char letter = Zambretti({tenths / 10.0, trend, point, month, h}).letter;
                        if (letter != expected) {
                            ADD_FAILURE() << tenths << " tenths hPa, trend " << static_cast<int>(trend) << ", wind "
                                          << wind << ", month " << month << ", south " << (h == Hemisphere::South)
                                          << ": " << letter << " instead of " << expected;
                            return;
                        }
                        ++compared;
                    }
                }
            }
        }
    }
    EXPECT_GT(compared, 0);
}

TEST(Zambretti, LettersBeyondTheScaleAreHeldAtItsEnds) {
    EXPECT_EQ(Zambretti({1100, Trend::Falling, std::nullopt, 1, Hemisphere::North}).letter, 'B');
    EXPECT_EQ(Zambretti({900, Trend::Falling, std::nullopt, 1, Hemisphere::North}).letter, 'Z');
    EXPECT_EQ(Zambretti({900, Trend::Rising, std::nullopt, 1, Hemisphere::North}).letter, 'Y');
    EXPECT_EQ(Zambretti({900, Trend::Steady, std::nullopt, 1, Hemisphere::North}).letter, 'Z');
}

TEST(Zambretti, TextsAndThePrecipitationTheySay) {
    EXPECT_EQ(ZambrettiText('A'), "Settled fine");
    EXPECT_EQ(ZambrettiText('K'), "Fairly fine, showers likely");
    EXPECT_EQ(ZambrettiText('T'), "Mostly very unsettled");
    EXPECT_EQ(ZambrettiText('Z'), "Stormy, much rain");
    EXPECT_EQ(ZambrettiText('a'), "");
    std::string wet;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        EXPECT_FALSE(ZambrettiText(letter).empty()) << letter;
        if (ZambrettiSaysPrecipitation(letter)) wet += letter;
    }
    EXPECT_EQ(wet, "EGHIKNOPRSUVWXYZ");
    EXPECT_FALSE(ZambrettiSaysPrecipitation('\0'));
}

TEST(Zambretti, WindCodesAndTendencies) {
    // 1 N, 2 S, 3 E, 4 W, 5 NE, 6 NW, 7 SE, 8 SW
    const int points[] = {0, 8, 4, 12, 2, 14, 6, 10};
    for (int code = 1; code <= 8; ++code) EXPECT_EQ(CompassPointOfWind(code), points[code - 1]) << code;
    EXPECT_EQ(CompassPointOfWind(0), std::nullopt);
    EXPECT_EQ(CompassPointOfWind(9), std::nullopt);
    EXPECT_EQ(TrendOfTendency('R'), Trend::Rising);
    EXPECT_EQ(TrendOfTendency('F'), Trend::Falling);
    EXPECT_EQ(TrendOfTendency('S'), Trend::Steady);
    EXPECT_EQ(TrendOfTendency('r'), std::nullopt);
}

}  // namespace
}  // namespace nimbrel::forecast
