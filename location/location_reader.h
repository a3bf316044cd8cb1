#pragma once
// The location file NIMB.CFG and the setup dialogue that adds to it.
//
// The file holds records of four fields (City, State, OldFilesAnswer, DoneFlag), read as a stream of fields four
// at a time: a field that begins with a double quote runs to the next double quote, commas and line ends included;
// any other field runs to the next comma or line end, blanks around it dropped. A line end separates fields just as
// a comma does, so a record written by hand may be spread over several lines; blank lines and the Ctrl-Z end mark
// of a copy from the keyboard, between records and at the end of the file, are not records. The last record
// counts. The dialogue appends one record as one CR LF line, ending first a last line that the file leaves
// unfinished (a closing quote when it ends inside one, then CR LF), so that the new record is the last one.
#include <string>
#include <string_view>

#include "console/console.h"
#include "location/records/location_file.h"
#include "location/records/location_record.h"

namespace nimbrel::location {

// The file number NIMB.CFG has while a reading runs.
inline constexpr int kFileNumber = 7;

// Reads the file into location.record. When the last record is not finished (its DoneFlag is empty), the file holds
// no record, or location.setupRequested is on, the setup dialogue runs and its record is appended; setupRequested
// is then switched off. When neither name exists the open fails with code 53 and nothing is created; a file that ends
// inside a record fails with code 62; a failed append with its own code (61 disk full, 70 write-protected). Every
// failure goes to the trap in force, the file is closed whenever a reading is abandoned, and setupRequested stays
// as it was.
void LocationReader(console::Console& con, Location& location);

// The three questions at row 9, column 7, each wiped before the next; leaves the cursor at row 12, column 1.
// Double quotes are dropped from the answers, since the file has no way to hold them inside a field. DoneFlag "1".
LocationRecord SetupDialogue(console::Console& con);

// The record as the dialogue writes it: four quoted fields, single commas, CR LF.
std::string RecordLine(const LocationRecord& record);

}  // namespace nimbrel::location
