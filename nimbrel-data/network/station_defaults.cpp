#include "nimbrel-data/network/station_defaults.h"

#include <algorithm>
#include <cstdint>

#include "console/cp437.h"
#include "location/records/location_file.h"
#include "nimbrel-data/common/plain_file.h"
#include "posix/folder_names.h"

namespace nimbrel::companion::network {

namespace {

constexpr size_t kMostLocationBytes = 1 << 20;  // NIMB.CFG grows by a line at each setup, never by much

std::string Utf8(std::string_view cp437) {
    std::string text;
    for (char c : cp437) text += console::Glyph(static_cast<uint8_t>(c));
    return text;
}

}  // namespace

LocationDefaults DefaultsOfLocationFile(std::string_view bytes) {
    const location::LocationFile file = location::ParseLocationFile(bytes);
    const auto finished = std::find_if(file.records.rbegin(), file.records.rend(),
                                       [](const location::LocationRecord& r) { return !r.doneFlag.empty(); });
    LocationDefaults defaults;
    if (finished == file.records.rend()) return defaults;
    defaults.id = StationId::FromPlace(finished->city, finished->state);
    if (!defaults.id) return defaults;
    defaults.name = Utf8(finished->city) + (finished->state.empty() ? "" : ", " + Utf8(finished->state));
    return defaults;
}

LocationDefaults FolderLocationDefaults(const std::string& folder, std::string& problem) {
    const std::optional<std::string> name = posix::FindIgnoringCase(folder, location::kFileName).name;
    if (!name) return {};
    const std::string path = InFolder(folder, *name);
    const PlainFile file = ReadPlainFile(path, kMostLocationBytes);
    if (!file.read) {
        if (!file.missing) problem = path + ": " + file.problem;
        return {};
    }
    return DefaultsOfLocationFile(file.bytes);
}

}  // namespace nimbrel::companion::network
