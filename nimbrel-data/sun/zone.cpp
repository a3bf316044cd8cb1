#include "nimbrel-data/sun/zone.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace nimbrel::companion::sun {

namespace {

std::string ZoneFolder() {
    const char* folder = std::getenv("TZDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/usr/share/zoneinfo";
}

bool IsZoneNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '_' ||
           c == '+' || c == '-';
}

// What follows "zoneinfo/" in a path to a zone file, or the path itself.
std::string AfterZoneFolder(const std::string& path) {
    const std::string marker = "zoneinfo/";
    const size_t at = path.find(marker);
    return at == std::string::npos ? path : path.substr(at + marker.size());
}

}  // namespace

bool KnownZone(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == '/' || name.back() == '/') return false;
    for (char c : name) {
        if (!IsZoneNameChar(c)) return false;
    }
    if (name.find("//") != std::string_view::npos) return false;
    // A zone file starts with the magic "TZif"; the zone folder also holds tables and directories.
    std::ifstream file(ZoneFolder() + "/" + std::string(name), std::ios::binary);
    char magic[4] = {};
    return file.read(magic, sizeof magic) && std::string_view(magic, sizeof magic) == "TZif";
}

std::string UnknownZone(std::string_view name) {
    return "unknown time zone '" + std::string(name) + "' (an IANA name such as Europe/Berlin)";
}

ZoneInForce::ZoneInForce(const std::string& name) {
    if (const char* zone = std::getenv("TZ"); zone != nullptr) {
        hadZone_ = true;
        previous_ = zone;
    }
    setenv("TZ", name.c_str(), 1);
    tzset();
}

ZoneInForce::~ZoneInForce() {
    if (hadZone_) {
        setenv("TZ", previous_.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

std::string ZoneName() {
    if (const char* zone = std::getenv("TZ"); zone != nullptr && *zone != '\0') {
        return AfterZoneFolder(zone[0] == ':' ? zone + 1 : zone);
    }
    char target[4096];
    const ssize_t length = readlink("/etc/localtime", target, sizeof target - 1);
    if (length > 0) return AfterZoneFolder(std::string(target, static_cast<size_t>(length)));
    std::string name;  // a copy of the zone file in /etc/localtime: Debian names it in /etc/timezone
    if (std::ifstream file("/etc/timezone"); std::getline(file, name) && !name.empty()) return name;
    return "local time";
}

std::string StorableZoneName() {
    std::string name = ZoneName();
    return KnownZone(name) ? name : std::string();
}

LocalTime ToLocal(double instant) {
    const auto seconds = static_cast<time_t>(std::floor((instant + 30) / 60) * 60);
    tm local{};
    localtime_r(&seconds, &local);
    LocalTime time;
    time.date = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    time.hour = local.tm_hour;
    time.minute = local.tm_min;
    time.utcOffsetSeconds = static_cast<int>(local.tm_gmtoff);
    return time;
}

double LocalNoon(values::CivilDate date) {
    tm local{};
    local.tm_year = date.year - 1900;
    local.tm_mon = date.month - 1;
    local.tm_mday = date.day;
    local.tm_hour = 12;
    local.tm_isdst = -1;  // whichever the zone has in force at that hour
    return static_cast<double>(mktime(&local));
}

values::CivilDate Today() {
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace nimbrel::companion::sun
