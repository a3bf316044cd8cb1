#pragma once
// Comma-separated values as RFC 4180 has them: a field is quoted when it holds a comma, a double quote, CR or LF,
// or starts with a UTF-8 byte order mark (a double quote inside it doubled), and each record ends in CR LF.
#include <string>
#include <string_view>
#include <vector>

namespace nimbrel::companion {

// One record, its line end included.
std::string CsvRecord(const std::vector<std::string>& fields);
// One field appended to `record`, quoted when it must be.
void AppendCsvField(std::string& record, std::string_view field);

struct CsvRow {
    int line = 0;  // the line it starts on, counting from 1
    std::vector<std::string> fields;
};

// The records of CSV text, one at a time. Fields are separated by `separator` (',', or ';' as spreadsheets write
// it where the comma is the decimal mark). Besides CR LF, a lone LF or CR ends a record too, empty lines are
// skipped, and a UTF-8 byte order mark at the start is passed over. A double quote inside a field that is not
// quoted, text after a closing quote, and a quoted field that the text ends in are problems, where reading stops.
class CsvReader {
public:
    explicit CsvReader(std::string_view text, char separator = ',');
    // The next record into `row` (whose room is used again); false at the end of the text or at a problem.
    bool Next(CsvRow& row);
    int ProblemLine() const { return problemLine_; }  // where the text stops being CSV, or 0
    const std::string& Problem() const { return problem_; }

    // The rest of the text in up to `count` readers of parts of it, one after another, each beginning at a record
    // and counting lines from there: read in turn, the parts give the records and the first problem that this
    // reader would (a part after one that stopped at a problem is not to be read). This reader is left at the end
    // of the text; TakeProblemOf gives it the problem of a part that stopped at one.
    std::vector<CsvReader> Split(size_t count);
    size_t Rest() const { return text_.size() - at_; }  // the bytes not read yet
    int Line() const { return line_; }                  // the line reading goes on at
    void TakeProblemOf(const CsvReader& part) { Fail(part.problemLine_, part.problem_); }

private:
    CsvReader(std::string_view text, char separator, int line) : text_(text), separator_(separator), line_(line) {}
    bool Fail(int line, std::string problem);
    void TakeLineEnd();

    std::string_view text_;
    char separator_;
    size_t at_ = 0;
    int line_ = 1;
    int problemLine_ = 0;
    std::string problem_;
};

struct CsvTable {
    std::vector<CsvRow> rows;  // every record, the header first
    int problemLine = 0;       // where the text stops being CSV, or 0
    std::string problem;       // what is wrong there; the rows are then those before it
};
// Every record of CSV text, read as CsvReader reads it.
CsvTable ReadCsv(std::string_view text, char separator = ',');

// The separator of the text's header line: ';' when it holds more semicolons than commas outside quotes, else ','.
char SeparatorOf(std::string_view text);

}  // namespace nimbrel::companion
