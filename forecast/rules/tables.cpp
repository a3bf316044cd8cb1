#include "forecast/rules/tables.h"

#include <stdexcept>

namespace nimbrel::forecast {

namespace {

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

}  // namespace

std::string_view Phrase(int index) {
    if (index < 1 || index > kPhraseCount) throw std::out_of_range("phrase index");
    return kPhrases[index];
}

}  // namespace nimbrel::forecast
