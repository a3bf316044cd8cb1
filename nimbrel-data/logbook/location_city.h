#pragma once
// The user's place as the program keeps it in NIMB.CFG beside the month files, for the titles and headings of what
// the subcommands make of the log and the station's name.
#include <string>
#include <string_view>

namespace nimbrel::companion {

struct Place {
    std::string city;   // UTF-8; empty when there is no finished record
    std::string state;  // UTF-8
};
// The City and State of the last finished record (its DoneFlag not empty) in the bytes of NIMB.CFG, read as the
// program reads it (location::ParseLocationFile), as UTF-8 (the file holds code page 437, control bytes drawn as
// their glyphs). A record cut short at the end of the file is not finished.
Place PlaceOfLocationFile(std::string_view bytes);

struct PlaceRead {
    Place place;          // empty without the file, or when it cannot be read
    std::string path;     // the file found
    std::string problem;  // why it cannot be read, for a message after its path ("is a folder, not a file")
};
// The place of NIMB.CFG, in any letter case, in `folder`.
PlaceRead PlaceInFolder(const std::string& folder);

}  // namespace nimbrel::companion
