#pragma once
// The conversions between the two unit systems, each factor named once. Readings are converted in double
// precision and never rounded here: whoever shows or stores a converted value rounds it as its own field does.
namespace nimbrel::values {

// Temperature, by the exact relation of the two scales.
inline constexpr double kFahrenheitAtFreezing = 32;
constexpr double CelsiusFromFahrenheit(double fahrenheit) { return (fahrenheit - kFahrenheitAtFreezing) * 5 / 9; }
constexpr double FahrenheitFromCelsius(double celsius) { return celsius * 9 / 5 + kFahrenheitAtFreezing; }
// A difference of one degree Fahrenheit in degrees Celsius, in single precision as the wind chill's formula holds
// it: 5 / 9.
inline constexpr float kCelsiusPerFahrenheitDegree = 5.0f / 9;

// Precipitation: 25.4 millimetres to the inch.
inline constexpr double kMillimetresPerInch = 25.4;
constexpr double MillimetresFromInches(double inches) { return inches * kMillimetresPerInch; }
constexpr double InchesFromMillimetres(double millimetres) { return millimetres / kMillimetresPerInch; }

// The barometer, by the program's own factors, held in single precision as its forecast report holds them; its
// forecasts and the log's conversions depend on them. They are not quite each other's inverse: 29.53 inches to
// 1000 millibars is 33.8639 millibars an inch.
inline constexpr float kMillibarsPerInch = 33.863864f;
inline constexpr float kInchesPerThousandMillibars = 29.53f;
constexpr double MillibarsFromInches(double inches) { return static_cast<double>(kMillibarsPerInch) * inches; }
constexpr double InchesFromMillibars(double millibars) {
    return millibars * static_cast<double>(kInchesPerThousandMillibars) / 1000;
}

// The standard inch of mercury in hectopascals (millibars), for the published formulas nimbrel-data sets beside
// the program's own.
inline constexpr double kHectopascalsPerInchOfMercury = 33.8639;

// The wind and heights of the calculators, which the program takes in miles an hour and feet.
inline constexpr double kKilometresPerMile = 1.609344;
inline constexpr double kMetresPerFoot = 0.3048;

}  // namespace nimbrel::values
