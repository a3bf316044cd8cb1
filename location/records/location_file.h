#pragma once
// NIMB.CFG as bytes, read without a console: records of four fields (City, State, OldFilesAnswer, DoneFlag), read
// as a stream of fields four at a time.
//
// A field that begins with a double quote runs to the next double quote, commas and line ends included, and
// whatever follows it up to its separator is dropped; any other field runs to the next comma or line end, blanks
// around it dropped. A line end (CR LF, LF or CR alone) separates fields just as a comma does, so a record written
// by hand may be spread over several lines. Blanks, line ends and the Ctrl-Z end mark of a copy from the keyboard,
// between records and at the end of the file, are no records; the records after an end mark count.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "location/records/location_record.h"

namespace nimbrel::location {

// The file's name; a file of the same name in other letter case is the same file.
inline constexpr std::string_view kFileName = "NIMB.CFG";
// The file a new folder starts with: one record of four empty fields, so that the first forecast (or the setup of
// the Utilities key) asks for the city and the state.
inline constexpr std::string_view kStarterFile = "\"\",\"\",\"\",\"\"\r\n";

struct LocationFile {
    std::vector<LocationRecord> records;  // in the order they stand; the last one counts
    // The offset where the last record starts when the file ends before its fourth field: that record is the last
    // of `records`, its missing fields empty.
    std::optional<size_t> unfinishedAt;
    // What a record appended to the file must come after, so that it starts a line of its own and reads as the
    // last record: nothing when the last field read ended with its separator, a line end (CR LF) when it ran to
    // the end of the file, and a closing quote before that when the file ended inside its quotes.
    std::string_view lineEnding;
};

LocationFile ParseLocationFile(std::string_view bytes);

}  // namespace nimbrel::location
