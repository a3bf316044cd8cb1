#include "forecast/tables.h"

#include <stdexcept>

namespace nimbrel::forecast {

namespace {

// The position is the phrase number; slot 0 only fills the place before phrase 1. Leading and
// trailing blanks are part of the texts: phrases 21 and 27 have no indent because they continue a
// line, as in "    However, " followed by "if barometer rises".
constexpr std::array<std::string_view, 34> kPhrases = {
    "",
    "    Clear or scattered clouds",
    "    Clearing",
    "    Increasing clouds",
    "    Continued overcast",
    "    Precipitation possible within 24 hours",
    "    Precipitation possible within 12 hours",
    "    Precipitation possible within 8 hours",
    "    Possible period of heavy precip",
    "    Precip. continuing",
    "    Precip. ending within 12 hours",
    "    Precip. ending within 6 hours",
    "    Windy",
    "    Possible wind shift to W, NW, or N",
    "    Continued cool or cold",
    "    Continued mild or warm",
    "    Turning colder",
    "    Slowly rising temperatures",
    "    Little temperature change",
    "    Possible thunder storms",
    "    However, ",
    "if barometer rises for the next 6 hours then",
    "    If barometer rises for the next 6 hours then",
    "    20 % chance of precip",
    "    40 % chance of precip",
    "    60 % chance of precip",
    "    80 % chance of precip",
    "if barometer falls for the next 6 hours, then ",
    "    If barometer falls for the next 6 hours, then ",
    "    The temperature is",
    "and will probably rise.",
    " and will probably drop.",
    " and should remain steady.",
    "degrees",
};

// quadratic, linear, constant for 0, 5, ... 120 degrees F.
constexpr double kCoefficients[3][25] = {
    {1,       0.5,     0.1667, 0.125,  0.133,  0.0952, 0.1429, 0.05833, 0.04545, 0.04396, 0.05238, 0.0433, 0.0427,
     0.04094, 0.04444, 0.0358, 0.0341, 0.0358, 0.033,  0.0327, 0.0256,  0.0277,  0.0261,  0.0253,  0.0237},
    {37,    28.5,  22.5,  18.5,  15.53, 13.14, 11.714, 9.6,  8.318, 7.352, 6.757, 6.058, 5.581,
     5.228, 4.933, 4.557, 4.261, 4.144, 3.885, 3.737,  3.41, 3.443, 3.274, 3.19,  3.021},
    {3,    1,     0.333, 0.375, 0.4,  0.05,  0.57, 0.54,  0.27, 0.31, -0.3, 0.01, -0.46,
     0.19, -0.11, 0.52,  0.23,  0.11, -0.15, -0.3, -0.62, 0.42, 0.25, 0.16, 0},
};

}  // namespace

std::string_view Phrase(int index) {
    if (index < 1 || index > kPhraseCount) throw std::out_of_range("phrase index");
    return kPhrases[index];
}

// The enum value is used as the row number, so the order in CoefficientRow must match the table.
// Linear with index 14, for 70 degrees, gives 4.933.
double Coefficient(CoefficientRow row, int index) {
    if (index < 0 || index > 24) throw std::out_of_range("coefficient index");
    return kCoefficients[static_cast<int>(row)][index];
}

}  // namespace nimbrel::forecast
