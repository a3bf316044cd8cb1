#pragma once
// What describes the station when the command line does not: its id and name made from NIMB.CFG's city and state
// (the last finished record, read with the program's own parser), its place from the one `sun --save` stored.
#include <optional>
#include <string>
#include <string_view>

#include "nimbrel-data/network/station.h"

namespace nimbrel::companion::network {

struct LocationDefaults {
    std::optional<StationId> id;      // nothing when the city is empty (or makes no letter or digit)
    std::optional<std::string> name;  // "Springfield, IL" in UTF-8; nothing when the city is empty
};
// From the bytes of NIMB.CFG.
LocationDefaults DefaultsOfLocationFile(std::string_view bytes);

// From the folder's NIMB.CFG (in any letter case); nothing known without it, and `problem` set when it cannot be
// read.
LocationDefaults FolderLocationDefaults(const std::string& folder, std::string& problem);

}  // namespace nimbrel::companion::network
