#pragma once
// The user's city as the program keeps it in NIMB.CFG beside the month files, for the titles and headings of what
// the subcommands make of the log.
#include <string>
#include <string_view>

namespace nimbrel::companion {

// The City of the last finished record (its DoneFlag not empty) in the bytes of NIMB.CFG, read as the program reads
// it (location::ParseLocationFile), as UTF-8 (the file holds code page 437, control bytes drawn as their glyphs);
// empty when there is none. A record cut short at the end of the file is not finished.
std::string CityOfLocationFile(std::string_view bytes);

struct CityRead {
    std::string city;     // empty without the file, or when it cannot be read
    std::string path;     // the file found
    std::string problem;  // why it cannot be read, for a message after its path ("is a folder, not a file")
};
// The city of NIMB.CFG, in any letter case, in `folder`.
CityRead CityInFolder(const std::string& folder);

}  // namespace nimbrel::companion
