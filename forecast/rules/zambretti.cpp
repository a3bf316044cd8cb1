#include "forecast/rules/zambretti.h"

#include <array>
#include <cmath>

namespace nimbrel::forecast {

namespace {

// What the wind adds to the pressure, for each point from north clockwise.
constexpr std::array<double, 16> kWindCorrection = {5.2,   4.2,  3.2,  1.05,  -1.1, -3.15, -5.2, -8.35,
                                                    -11.5, -9.4, -7.3, -5.25, -3.2, -1.15, 0.9,  3.05};

constexpr double kSummerCorrection = 3.2;

struct Scale {
    double factor;
    double pivot;
    std::string_view letters;
};
constexpr Scale kRising{0.1740, 1031.40, "ABBCFGIJLMMQTY"};
constexpr Scale kFalling{0.1553, 1029.95, "BDHORUVXXZ"};
constexpr Scale kSteady{0.2314, 1030.81, "ABBBEKNNPPSWWXXXZ"};

constexpr std::array<std::string_view, 26> kTexts = {
    "Settled fine",
    "Fine weather",
    "Becoming fine",
    "Fine, becoming less settled",
    "Fine, possible showers",
    "Fairly fine, improving",
    "Fairly fine, possible showers early",
    "Fairly fine, showery later",
    "Showery early, improving",
    "Changeable, mending",
    "Fairly fine, showers likely",
    "Rather unsettled clearing later",
    "Unsettled, probably improving",
    "Showery, bright intervals",
    "Showery, becoming less settled",
    "Changeable, some rain",
    "Unsettled, short fine intervals",
    "Unsettled, rain later",
    "Unsettled, some rain",
    "Mostly very unsettled",
    "Occasional rain, worsening",
    "Rain at times, very unsettled",
    "Rain at frequent intervals",
    "Rain, very unsettled",
    "Stormy, may improve",
    "Stormy, much rain",
};

constexpr std::string_view kWet = "EGHIKNOPRSUVWXYZ";

bool Summer(int month, Hemisphere hemisphere) {
    const bool northernSummer = month >= 4 && month <= 9;
    return hemisphere == Hemisphere::North ? northernSummer : !northernSummer;
}

}  // namespace

std::optional<Trend> TrendOfTendency(char tendency) {
    switch (tendency) {
        case 'R': return Trend::Rising;
        case 'F': return Trend::Falling;
        case 'S': return Trend::Steady;
        default: return std::nullopt;
    }
}

std::optional<int> CompassPointOfWind(int windCode) {
    // N, S, E, W, NE, NW, SE, SW
    constexpr std::array<int, 8> kPoints = {0, 8, 4, 12, 2, 14, 6, 10};
    if (windCode < 1 || windCode > 8) return std::nullopt;
    return kPoints[static_cast<size_t>(windCode - 1)];
}

ZambrettiForecast Zambretti(const ZambrettiReadings& r) {
    double p = r.pressureHpa;
    if (r.windPoint) {
        const int point = (*r.windPoint + (r.hemisphere == Hemisphere::South ? 8 : 0)) % 16;
        p += kWindCorrection[static_cast<size_t>(point)];
    }
    const bool summer = Summer(r.month, r.hemisphere);
    const Scale* scale = &kSteady;
    if (r.trend == Trend::Rising) {
        scale = &kRising;
        if (summer) p += kSummerCorrection;
    } else if (r.trend == Trend::Falling) {
        scale = &kFalling;
        if (summer) p -= kSummerCorrection;
    }
    ZambrettiForecast forecast;
    forecast.index = scale->factor * (scale->pivot - p);
    const double rounded = std::floor(forecast.index + 0.5);
    const size_t last = scale->letters.size() - 1;
    // Held within the letters; a pressure that is not a number takes the first.
    const size_t at = !(rounded > 0) ? 0 : rounded >= static_cast<double>(last) ? last : static_cast<size_t>(rounded);
    forecast.letter = scale->letters[at];
    forecast.text = ZambrettiText(forecast.letter);
    forecast.precipitation = ZambrettiSaysPrecipitation(forecast.letter);
    return forecast;
}

std::string_view ZambrettiText(char letter) {
    if (letter < 'A' || letter > 'Z') return {};
    return kTexts[static_cast<size_t>(letter - 'A')];
}

bool ZambrettiSaysPrecipitation(char letter) {
    return letter >= 'A' && letter <= 'Z' && kWet.find(letter) != std::string_view::npos;
}

}  // namespace nimbrel::forecast
