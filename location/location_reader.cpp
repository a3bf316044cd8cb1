#include "location/location_reader.h"

#include <string_view>

#include "console/files.h"
#include "location/records/location_file.h"

namespace nimbrel::location {

namespace {

using console::Files;

std::string WithoutQuotes(std::string text) {
    std::erase(text, '"');
    return text;
}

}  // namespace

LocationRecord SetupDialogue(console::Console& con) {
    console::Screen& s = con.screen;
    console::Keyboard& k = con.keyboard;
    const std::string wipe(74, ' ');
    LocationRecord record;
    s.At(9, 7);
    record.city = WithoutQuotes(k.EnterText("What city or town do you live in : "));
    s.At(9, 7);
    s.Write(wipe);
    s.At(9, 7);
    record.state = WithoutQuotes(k.EnterText("What state do you live in (two letters) : "));
    s.At(9, 7);
    s.Write(wipe);
    s.At(9, 7);
    s.Line("Do you have any of the Database files from Version 3.5e ");
    s.At(10, 7);
    record.oldFilesAnswer =
        WithoutQuotes(k.EnterText("If this is the first time you've used this program, answer No (y/n) : "));
    // 77 blanks do not fit beside the question: they go to row 11, and row 10 keeps the question and the answer.
    s.At(10, 7);
    s.Line(std::string(77, ' '));
    record.doneFlag = "1";
    return record;
}

std::string RecordLine(const LocationRecord& record) {
    return "\"" + record.city + "\",\"" + record.state + "\",\"" + record.oldFilesAnswer + "\",\"" + record.doneFlag +
           "\"\r\n";
}

void LocationReader(console::Console& con, Location& location) {
    Files& files = con.files;
    LocationRecord& record = location.record;
    // Found whatever the case of its name, as on the 8.3 file system; when it is missing, its open says so.
    const std::string name = files.FindIgnoringCase(kFileName).value_or(std::string(kFileName));
    files.Open(kFileNumber, name, console::FileMode::Input);
    const console::ClosedOnExit closed(files, kFileNumber);  // also when a failure abandons the reading
    const LocationFile file = ParseLocationFile(files.ReadRest(kFileNumber));
    if (file.records.empty()) record.doneFlag.clear();
    else record = file.records.back();
    if (file.unfinishedAt) con.Raise(console::FailureCode::InputPastEnd);
    if (location.setupRequested || record.doneFlag.empty()) {
        files.Close(kFileNumber);
        files.Open(kFileNumber, name, console::FileMode::Append);
        record = SetupDialogue(con);
        files.WriteText(kFileNumber, std::string(file.lineEnding) + RecordLine(record));
    }
    location.setupRequested = false;
}

}  // namespace nimbrel::location
