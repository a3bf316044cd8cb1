#include "nimbrel-data/forecast/hemisphere_option.h"

#include <string>

#include "nimbrel-data/common/conventions.h"

namespace nimbrel::companion {

using forecast::Hemisphere;

void AddHemisphereOptions(CLI::App& sub, HemisphereOption& option) {
    CLI::Option* hemisphere = AddChoiceOption(
        sub, "--hemisphere", option.given, {{"north", Hemisphere::North}, {"south", Hemisphere::South}},
        "The hemisphere of the Zambretti forecaster's seasons and winds (default: that of the place 'sun --save' "
        "stored, else north)");
    sub.add_flag_callback(
           "--southern", [&option] { option.given = Hemisphere::South; }, "The same as --hemisphere south")
        ->excludes(hemisphere);
}

Hemisphere HemisphereOfPlace(const sun::PlaceRead& read) {
    return read.place && read.place->latitude < 0 ? Hemisphere::South : Hemisphere::North;
}

std::string_view NameOf(Hemisphere hemisphere) { return hemisphere == Hemisphere::South ? "south" : "north"; }

Hemisphere ChosenHemisphere(const HemisphereOption& option, const Streams& io) {
    if (option.given) return *option.given;
    const std::string path = sun::PlaceFilePath();
    if (path.empty()) return Hemisphere::North;
    const sun::PlaceRead read = sun::ReadPlace(path);
    if (!read.place && !read.missing)
        Complain(io, path, read.line, read.problem + "; taken as the northern hemisphere");
    return HemisphereOfPlace(read);
}

}  // namespace nimbrel::companion
