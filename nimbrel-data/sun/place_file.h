#pragma once
// The place stored by `nimbrel-data sun --save`: a small text file "place" in nimbrel's settings folder,
//
//     # The place nimbrel-data sun uses when no --lat and --lon are given.
//     latitude = 52.52
//     longitude = 13.405
//     zone = Europe/Berlin
//
// written whole or not at all (a temporary file beside it, synced, then renamed over it). The zone line is left
// out when no zone was known; a file without one (as earlier releases wrote it) is read as a place without a zone.
#include <optional>
#include <string>

namespace nimbrel::companion::sun {

struct Place {
    double latitude = 0;    // degrees north, -90..90
    double longitude = 0;   // degrees east, -180..180
    std::string zone = {};  // the place's time zone, an IANA name (KnownZone); empty when none is stored
};

// What is wrong with a latitude, a longitude ("latitude 95 is outside -90 to 90") or a zone ("unknown time zone
// 'Mars/Olympus' ..."), or an empty string.
std::string PlaceProblem(Place place);

// The settings folder: $XDG_CONFIG_HOME/nimbrel when that is an absolute path, otherwise $HOME/.config/nimbrel;
// empty when neither gives one. The arguments are the two variables' values (null when unset).
std::string SettingsFolder(const char* xdgConfigHome, const char* home);
// The place file in the settings folder of this process's environment; empty when there is none.
std::string PlaceFilePath();

struct PlaceRead {
    std::optional<Place> place;  // present when the file was read and holds a sound place
    bool missing = false;        // there is no such file
    int line = 0;                // where the problem is, 0 for the file as a whole
    std::string problem;
};
PlaceRead ReadPlace(const std::string& path);

// Stores `place` in `path`, making its folder (mode 0700) and the folders above it when missing. Returns what went
// wrong, or an empty string; the file as it was is left in place on failure.
std::string WritePlace(const std::string& path, Place place);

}  // namespace nimbrel::companion::sun
