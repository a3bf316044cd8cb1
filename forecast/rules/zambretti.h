#pragma once
// The Zambretti forecaster: the barometer disc of 1915 that many station programs carry, as published. From the
// sea-level pressure, its trend, the wind's direction and the season it gives one of 26 forecasts, A ("Settled
// fine") to Z ("Stormy, much rain"). Pure: the readings in, the letter out.
//
//   p  the pressure in hectopascals (a reading of inches of mercury times
//      values::kHectopascalsPerInchOfMercury)
//   1. p plus the wind's correction for its point of the compass (none in a calm)
//   2. rising:  p + 3.2 in summer, F = 0.1740 x (1031.40 - p), letters A B B C F G I J L M M Q T Y
//      falling: p - 3.2 in summer, F = 0.1553 x (1029.95 - p), letters B D H O R U V X X Z
//      steady:                     F = 0.2314 x (1030.81 - p), letters A B B B E K N N P P S W W X X X Z
//   3. F rounded to the nearest whole number (halves up), held within the letters, names the letter.
//
// Summer is April to September in the northern hemisphere and October to March in the southern, where the wind's
// point is turned half round before its correction is looked up.
#include <optional>
#include <string_view>

namespace nimbrel::forecast {

enum class Trend { Rising, Falling, Steady };
enum class Hemisphere { North, South };

// The trend of a tendency as the forecast dialogue takes it: 'R', 'F' or 'S'; nothing for another.
std::optional<Trend> TrendOfTendency(char tendency);

// The point of the compass, 0 (north) to 15 clockwise, of the forecast's wind code 1 to 8 (1 N, 2 S, 3 E, 4 W,
// 5 NE, 6 NW, 7 SE, 8 SW); nothing for another code.
std::optional<int> CompassPointOfWind(int windCode);

struct ZambrettiReadings {
    double pressureHpa = 0;
    Trend trend = Trend::Steady;
    std::optional<int> windPoint;  // 0 to 15 as the wind comes from; nothing in a calm
    int month = 1;                 // 1 to 12, for the season
    Hemisphere hemisphere = Hemisphere::North;
};

struct ZambrettiForecast {
    char letter = 'A';           // 'A' to 'Z'
    double index = 0;            // F before it is rounded and held within the letters
    std::string_view text;       // "Settled fine"
    bool precipitation = false;  // the text names showers, rain or storm
};

ZambrettiForecast Zambretti(const ZambrettiReadings& readings);

// The text of letter 'A' to 'Z' ("Settled fine"); empty for another character.
std::string_view ZambrettiText(char letter);
// Whether the forecast of a letter says precipitation: E G H I K N O P R S U V W X Y Z do.
bool ZambrettiSaysPrecipitation(char letter);

}  // namespace nimbrel::forecast
