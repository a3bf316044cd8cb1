#pragma once
// The hemisphere the Zambretti forecaster takes its seasons and winds in: --hemisphere north|south, or --southern,
// when given; else the place `nimbrel-data sun --save` stored (south of the equator is the southern hemisphere);
// else the northern.
#include <CLI/CLI.hpp>

#include <optional>
#include <string_view>

#include "forecast/rules/zambretti.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/sun/place_file.h"

namespace nimbrel::companion {

struct HemisphereOption {
    std::optional<forecast::Hemisphere> given;
};

// The options --hemisphere and --southern of `sub`, read into `option`.
void AddHemisphereOptions(CLI::App& sub, HemisphereOption& option);

// The hemisphere of a stored place as read: the southern for a latitude below 0; the northern for a place north of
// the equator or on it, for no stored place, and for a place file that cannot be read.
forecast::Hemisphere HemisphereOfPlace(const sun::PlaceRead& read);

// "north" or "south".
std::string_view NameOf(forecast::Hemisphere hemisphere);

// The hemisphere chosen, the place file of this process's settings folder read when none is given; a place file
// that cannot be read is said in one line on `io.err`, and the northern hemisphere taken.
forecast::Hemisphere ChosenHemisphere(const HemisphereOption& option, const Streams& io);

}  // namespace nimbrel::companion
