#include "nimbrel-data/network/station_defaults.h"

#include "nimbrel-data/logbook/location_city.h"

namespace nimbrel::companion::network {

namespace {

LocationDefaults DefaultsOf(const Place& place) {
    LocationDefaults defaults;
    defaults.id = StationId::FromPlace(place.city, place.state);
    if (defaults.id) defaults.name = place.city + (place.state.empty() ? "" : ", " + place.state);
    return defaults;
}

}  // namespace

LocationDefaults DefaultsOfLocationFile(std::string_view bytes) { return DefaultsOf(PlaceOfLocationFile(bytes)); }

LocationDefaults FolderLocationDefaults(const std::string& folder, std::string& problem) {
    const PlaceRead read = PlaceInFolder(folder);
    if (!read.problem.empty()) problem = read.path + ": " + read.problem;
    return DefaultsOf(read.place);
}

}  // namespace nimbrel::companion::network
