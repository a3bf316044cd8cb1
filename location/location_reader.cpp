#include "location/location_reader.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "shell/console/files.h"

namespace nimbrel::location {

namespace {

using shell::Files;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
// The end-of-file mark (Ctrl-Z) that a copy from the keyboard leaves, as the error screen teaches ("F6 <enter>").
bool IsEndMark(char c) { return c == '\x1a'; }

// NIMB.CFG read field by field from its open file number.
class FieldStream {
public:
    FieldStream(Files& files, int number) : files_(files), number_(number) {}

    // True when nothing but blanks, line ends and end marks is left; tested before each record, not before each
    // field. An end mark between records is passed over, so the records appended after it count.
    bool AtEnd() {
        while (Next([](char c) { return IsBlank(c) || IsLineEnd(c) || IsEndMark(c); })) files_.ReadChar(number_);
        return files_.AtEnd(number_);
    }

    // The next field and its separator. A field missing at the end of the file fails with code 62.
    std::string Field() {
        while (Next(IsBlank)) files_.ReadChar(number_);
        const std::optional<char> first = files_.PeekChar(number_);
        if (!first) {
            files_.ReadChar(number_);  // raises "input past end"
            return {};
        }
        std::string text;
        quoteOpen_ = false;
        if (*first == '"') {
            files_.ReadChar(number_);
            while (Next([](char c) { return c != '"'; })) text += files_.ReadChar(number_);
            quoteOpen_ = !files_.PeekChar(number_);
            if (!quoteOpen_) files_.ReadChar(number_);      // the closing quote
            while (Next(IsText)) files_.ReadChar(number_);  // anything up to the separator is dropped
        } else {
            while (Next(IsText)) text += files_.ReadChar(number_);
            text.erase(std::find_if_not(text.rbegin(), text.rend(), IsBlank).base(), text.end());
        }
        lineOpen_ = !files_.PeekChar(number_);
        SkipSeparator();
        return text;
    }

    // What must come before a record appended to the file, so that it starts a line of its own and reads as the
    // last record: nothing when the last field read ended with its separator, a line end when it ran to the end
    // of the file, and a closing quote first when the file ended inside its quotes.
    std::string_view LineEnding() const { return quoteOpen_ ? "\"\r\n" : lineOpen_ ? "\r\n" : ""; }

private:
    static bool IsText(char c) { return c != ',' && !IsLineEnd(c); }

    // True when there is a next byte and it passes `test`.
    template <typename Test>
    bool Next(Test test) {
        const std::optional<char> c = files_.PeekChar(number_);
        return c && test(*c);
    }

    // A comma, or a line end: CR LF, LF or CR alone.
    void SkipSeparator() {
        const std::optional<char> c = files_.PeekChar(number_);
        if (!c) return;
        files_.ReadChar(number_);
        if (*c == '\r' && Next([](char n) { return n == '\n'; })) files_.ReadChar(number_);
    }

    Files& files_;
    int number_;
    bool quoteOpen_ = false;
    bool lineOpen_ = false;
};

// Closes the file when the reading ends, also when a failure abandons it.
class ClosedAtEnd {
public:
    ClosedAtEnd(Files& files, int number) : files_(files), number_(number) {}
    ~ClosedAtEnd() { files_.Close(number_); }
    ClosedAtEnd(const ClosedAtEnd&) = delete;
    ClosedAtEnd& operator=(const ClosedAtEnd&) = delete;

private:
    Files& files_;
    int number_;
};

std::string WithoutQuotes(std::string text) {
    std::erase(text, '"');
    return text;
}

}  // namespace

LocationRecord SetupDialogue(shell::Console& con) {
    shell::Screen& s = con.screen;
    shell::Keyboard& k = con.keyboard;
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

void LocationReader(shell::Console& con, Location& location) {
    Files& files = con.files;
    LocationRecord& record = location.record;
    record.doneFlag.clear();
    // Found whatever the case of its name, as on the 8.3 file system; when it is missing, its open says so.
    const std::string name = files.FindIgnoringCase(kFileName).value_or(std::string(kFileName));
    files.Open(kFileNumber, name, shell::FileMode::Input);
    ClosedAtEnd closed(files, kFileNumber);
    FieldStream in(files, kFileNumber);
    while (!in.AtEnd()) {
        record.city = in.Field();
        record.state = in.Field();
        record.oldFilesAnswer = in.Field();
        record.doneFlag = in.Field();
        if (location.setupRequested) record = {};
    }
    if (record.doneFlag.empty()) {
        files.Close(kFileNumber);
        files.Open(kFileNumber, name, shell::FileMode::Append);
        record = SetupDialogue(con);
        files.WriteText(kFileNumber, std::string(in.LineEnding()) + RecordLine(record));
    }
    location.setupRequested = false;
}

}  // namespace nimbrel::location
