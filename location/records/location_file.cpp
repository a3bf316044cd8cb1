#include "location/records/location_file.h"

#include <string>

namespace nimbrel::location {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
// The end-of-file mark (Ctrl-Z) that a copy from the keyboard leaves, as the error screen teaches ("F6 <enter>").
bool IsEndMark(char c) { return c == '\x1a'; }
bool IsText(char c) { return c != ',' && !IsLineEnd(c); }

// The file's bytes read field by field.
class FieldStream {
public:
    explicit FieldStream(std::string_view bytes) : bytes_(bytes) {}

    size_t Offset() const { return at_; }

    // True when nothing but blanks, line ends and end marks is left; tested before each record, not before each
    // field. An end mark between records is passed over.
    bool AtEnd() {
        Skip([](char c) { return IsBlank(c) || IsLineEnd(c) || IsEndMark(c); });
        return at_ == bytes_.size();
    }

    // The next field and its separator; nothing when the file ends before the field.
    std::optional<std::string> Field() {
        Skip(IsBlank);
        if (at_ == bytes_.size()) return std::nullopt;
        std::string text;
        quoteOpen_ = false;
        if (bytes_[at_] == '"') {
            ++at_;
            text = Take([](char c) { return c != '"'; });
            quoteOpen_ = at_ == bytes_.size();
            if (!quoteOpen_) ++at_;  // the closing quote
            Skip(IsText);            // anything up to the separator is dropped
        } else {
            text = Take(IsText);
            while (!text.empty() && IsBlank(text.back())) text.pop_back();
        }
        lineOpen_ = at_ == bytes_.size();
        SkipSeparator();
        return text;
    }

    std::string_view LineEnding() const { return quoteOpen_ ? "\"\r\n" : lineOpen_ ? "\r\n" : ""; }

private:
    template <typename Test>
    std::string Take(Test test) {
        const size_t from = at_;
        Skip(test);
        return std::string(bytes_.substr(from, at_ - from));
    }

    template <typename Test>
    void Skip(Test test) {
        while (at_ < bytes_.size() && test(bytes_[at_])) ++at_;
    }

    // A comma, or a line end: CR LF, LF or CR alone.
    void SkipSeparator() {
        if (at_ == bytes_.size()) return;
        const char c = bytes_[at_++];
        if (c == '\r' && at_ < bytes_.size() && bytes_[at_] == '\n') ++at_;
    }

    std::string_view bytes_;
    size_t at_ = 0;
    bool quoteOpen_ = false;
    bool lineOpen_ = false;
};

}  // namespace

LocationFile ParseLocationFile(std::string_view bytes) {
    LocationFile file;
    FieldStream in(bytes);
    while (!in.AtEnd()) {
        const size_t start = in.Offset();
        LocationRecord record;
        for (std::string* field : {&record.city, &record.state, &record.oldFilesAnswer, &record.doneFlag}) {
            std::optional<std::string> text = in.Field();
            if (!text) {
                file.unfinishedAt = start;
                break;
            }
            *field = std::move(*text);
        }
        file.records.push_back(std::move(record));
    }
    file.lineEnding = in.LineEnding();
    return file;
}

}  // namespace nimbrel::location
