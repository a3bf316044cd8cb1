#include "nimbrel-data/logbook/location_city.h"

#include <algorithm>
#include <cstdint>

#include "console/cp437.h"
#include "location/records/location_file.h"
#include "nimbrel-data/common/plain_file.h"
#include "posix/folder_names.h"

namespace nimbrel::companion {

namespace {

constexpr size_t kMostLocationBytes = 1 << 20;  // NIMB.CFG grows by a line at each setup, never by much


std::string Utf8(std::string_view cp437) {
    std::string utf8;
    for (char c : cp437) utf8 += console::Glyph(static_cast<uint8_t>(c));
    return utf8;
}

}  // namespace

Place PlaceOfLocationFile(std::string_view bytes) {
    const location::LocationFile file = location::ParseLocationFile(bytes);
    const auto finished = std::find_if(file.records.rbegin(), file.records.rend(),
                                       [](const location::LocationRecord& r) { return !r.doneFlag.empty(); });
    if (finished == file.records.rend()) return {};
    return {Utf8(finished->city), Utf8(finished->state)};
}

PlaceRead PlaceInFolder(const std::string& folder) {
    PlaceRead read;
    const posix::FoundName name = posix::FindIgnoringCase(folder, location::kFileName);
    if (name.err != 0) {
        read.path = folder;
        read.problem = SystemReason(name.err);
    }
    if (!name.name) return read;
    read.path = InFolder(folder, *name.name);
    const PlainFile file = ReadPlainFile(read.path, kMostLocationBytes);
    if (file.missing) return read;
    if (!file.read) read.problem = file.problem;
    else read.place = PlaceOfLocationFile(file.bytes);
    return read;
}

}  // namespace nimbrel::companion
