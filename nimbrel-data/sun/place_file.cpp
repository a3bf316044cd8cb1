#include "nimbrel-data/sun/place_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/sun/zone.h"
#include "posix/plain_file.h"
#include "posix/system_call.h"
#include "posix/whole_file.h"

namespace nimbrel::companion::sun {

namespace {

constexpr size_t kLargestFile = 4096;  // a place file is a few lines long

std::string SystemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::optional<double> Number(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Makes `folder` and each missing folder above it.
std::string MakeFolders(const std::string& folder) {
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (posix::SystemCall([&] { return ::mkdir(part.c_str(), 0700); }) != 0 && errno != EEXIST)
            return SystemError("cannot make", part);
        if (slash == std::string::npos) return {};
    }
}

}  // namespace

std::string PlaceProblem(Place place) {
    if (!(place.latitude >= -90 && place.latitude <= 90)) {
        return "latitude " + Shortest(place.latitude) + " is outside -90 to 90";
    }
    if (!(place.longitude >= -180 && place.longitude <= 180)) {
        return "longitude " + Shortest(place.longitude) + " is outside -180 to 180";
    }
    if (!place.zone.empty() && !KnownZone(place.zone)) return UnknownZone(place.zone);
    return {};
}

std::string SettingsFolder(const char* xdgConfigHome, const char* home) {
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') return std::string(xdgConfigHome) + "/nimbrel";
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/nimbrel";
    return {};
}

std::string PlaceFilePath() {
    const std::string folder = SettingsFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    return folder.empty() ? folder : folder + "/place";
}

PlaceRead ReadPlace(const std::string& path) {
    PlaceRead read;
    const posix::FileRead file = posix::ReadPlainFile(path, kLargestFile);
    if (!file.Read()) {
        read.missing = file.kind == posix::Kind::Missing;
        // A folder, or a FIFO that would keep the command waiting, is not read.
        read.problem = file.err == EFBIG ? "too large for a place file"
                       : file.err != 0   ? std::strerror(file.err)
                                         : "not a regular file";
        return read;
    }
    const std::string& text = file.bytes;

    std::optional<double> latitude, longitude;
    std::string zone;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        const size_t equals = line.find('=');
        const std::string key = Trim(line.substr(0, equals));
        if (key == "zone" && equals != std::string::npos) {
            zone = Trim(line.substr(equals + 1));
            if (!KnownZone(zone)) {
                read.line = number;
                read.problem = UnknownZone(zone);
                return read;
            }
            continue;
        }
        const std::optional<double> value =
            equals == std::string::npos ? std::nullopt : Number(Trim(line.substr(equals + 1)));
        std::optional<double>* target = key == "latitude" ? &latitude : key == "longitude" ? &longitude : nullptr;
        if (target == nullptr || !value) {
            read.line = number;
            read.problem = target == nullptr ? "expected 'latitude = DEGREES', 'longitude = DEGREES' or 'zone = ZONE'"
                                             : "'" + key + "' needs a number of degrees";
            return read;
        }
        *target = value;
    }
    if (!latitude || !longitude) {
        read.problem = latitude ? "no longitude" : "no latitude";
        return read;
    }
    const Place place{*latitude, *longitude, zone};
    read.problem = PlaceProblem(place);
    if (read.problem.empty()) read.place = place;
    return read;
}

std::string WritePlace(const std::string& path, Place place) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, std::max<size_t>(slash, 1));
    if (std::string problem = MakeFolders(folder); !problem.empty()) return problem;
    const std::string text =
        "# The place nimbrel-data sun uses when no --lat and --lon are given.\nlatitude = " + Shortest(place.latitude) +
        "\nlongitude = " + Shortest(place.longitude) + "\n" + (place.zone.empty() ? "" : "zone = " + place.zone + "\n");

    // Only its owner reads where the user lives.
    const posix::Status written = posix::WriteWholeFile(path, text, {0600, std::nullopt});
    if (!written.Ok()) return "cannot write " + path + ": " + std::strerror(written.err);
    return {};
}

}  // namespace nimbrel::companion::sun
