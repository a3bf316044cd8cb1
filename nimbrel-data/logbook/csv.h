#pragma once
// Comma-separated values as RFC 4180 has them: a field is quoted when it holds a comma, a double quote, CR or LF
// (a double quote inside it doubled), and each record ends in CR LF.
#include <string>
#include <string_view>
#include <vector>

namespace nimbrel::companion {

// One record, its line end included.
std::string CsvRecord(const std::vector<std::string>& fields);

struct CsvRow {
    int line = 0;  // the line it starts on, counting from 1
    std::vector<std::string> fields;
};

struct CsvTable {
    std::vector<CsvRow> rows;  // every record, the header first; empty lines are skipped
    int problemLine = 0;       // where the text stops being CSV, or 0
    std::string problem;       // what is wrong there; the rows are then those before it
};
// Reads CSV text whose fields are separated by `separator` (',', or ';' as spreadsheets write it where the comma
// is the decimal mark). Besides CR LF, a lone LF or CR ends a record too, and a UTF-8 byte order mark at the start
// is skipped. A double quote inside a field that is not quoted, text after a closing quote, and a quoted field
// that the text ends in are problems.
CsvTable ReadCsv(std::string_view text, char separator = ',');

// The separator of the text's header line: ';' when it holds more semicolons than commas outside quotes, else ','.
char SeparatorOf(std::string_view text);

}  // namespace nimbrel::companion
