// The CSV reader of nimbrel-data import. Input: a control byte (bit 0: ';' separates the fields), then the text.
// An independent reading of the grammar, a state machine written apart from the reader, gives the same records,
// fields and lines, or the same problem at the same line after the same records; every record read, written again
// by CsvRecord, reads back as itself; the separator found from the header line is ',' or ';'.
//
//     text     = [byte order mark] { line-end | record }
//     record   = field { SEPARATOR field } ( line-end | end of text )
//     field    = '"' { any byte but '"' | '""' } '"' | { any byte but SEPARATOR, '"', CR, LF }
//     line-end = CR LF | CR | LF
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "nimbrel-data/logbook/csv.h"

using namespace nimbrel;
using namespace nimbrel::companion;

namespace {

enum class Problem { None, QuoteInPlainField, TextAfterClosingQuote, QuotedFieldNeverEnds };

struct Reading {
    std::vector<CsvRow> rows;
    Problem problem = Problem::None;
    int problemLine = 0;
};

Reading ByStateMachine(std::string_view text, char separator) {
    enum class State { RecordStart, FieldStart, Plain, Quoted, QuoteInQuoted };
    Reading reading;
    State state = State::RecordStart;
    CsvRow row;
    std::string field;
    int line = 1, quoteOpened = 0;
    size_t i = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    auto endField = [&] {
        row.fields.push_back(field);
        field.clear();
    };
    auto endRecord = [&] {
        endField();
        reading.rows.push_back(row);
        row.fields.clear();
        state = State::RecordStart;
    };
    auto fail = [&](Problem problem, int at) {
        reading.problem = problem;
        reading.problemLine = at;
        return reading;
    };
    for (; i < text.size(); ++i) {
        const char c = text[i];
        const bool lineEnd = c == '\r' || c == '\n';
        const bool crlf = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        // After a field, a separator ends it, and a line end ends it and its record.
        auto fieldEnds = [&] {
            if (c == separator) {
                endField();
                state = State::FieldStart;
            } else if (lineEnd) {
                endRecord();
                i += crlf;
                ++line;
            }
            return c == separator || lineEnd;
        };
        switch (state) {
            case State::RecordStart:
                if (lineEnd) {
                    i += crlf;
                    ++line;
                    break;
                }
                row.line = line;
                state = State::FieldStart;
                [[fallthrough]];
            case State::FieldStart:
                if (c == '"') {
                    state = State::Quoted;
                    quoteOpened = line;
                } else if (!fieldEnds()) {
                    field += c;
                    state = State::Plain;
                }
                break;
            case State::Plain:
                if (fieldEnds()) break;
                if (c == '"') return fail(Problem::QuoteInPlainField, line);
                field += c;
                break;
            case State::Quoted:
                if (c == '"') {
                    state = State::QuoteInQuoted;
                } else {
                    field += c;
                    if (c == '\n' || (c == '\r' && !crlf)) ++line;
                }
                break;
            case State::QuoteInQuoted:
                if (c == '"') {
                    field += '"';
                    state = State::Quoted;
                } else if (!fieldEnds()) {
                    return fail(Problem::TextAfterClosingQuote, line);
                }
                break;
        }
    }
    if (state == State::Quoted) return fail(Problem::QuotedFieldNeverEnds, quoteOpened);
    if (state != State::RecordStart) endRecord();
    return reading;
}

Problem ProblemOf(const std::string& message) {
    if (message.empty()) return Problem::None;
    if (message.starts_with("a double quote inside column")) return Problem::QuoteInPlainField;
    if (message.starts_with("text after the closing quote")) return Problem::TextAfterClosingQuote;
    if (message.starts_with("a quoted field (column")) return Problem::QuotedFieldNeverEnds;
    FUZZ_CHECK(false, "a problem of no known kind: %s", message.c_str());
    return Problem::None;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::Reader r{data, size};
    const char separator = (r.byte() & 1) ? ';' : ',';
    const std::string text = r.rest();

    const CsvTable table = ReadCsv(text, separator);
    const Reading expected = ByStateMachine(text, separator);
    FUZZ_CHECK(ProblemOf(table.problem) == expected.problem, "problem '%s' where the grammar gives kind %d in %s",
               table.problem.c_str(), static_cast<int>(expected.problem), fuzz::Hex(text).c_str());
    FUZZ_CHECK(table.problemLine == expected.problemLine, "problem at line %d, the grammar's at %d in %s",
               table.problemLine, expected.problemLine, fuzz::Hex(text).c_str());
    FUZZ_CHECK(table.rows.size() == expected.rows.size(), "%zu records, the grammar's %zu in %s", table.rows.size(),
               expected.rows.size(), fuzz::Hex(text).c_str());
    for (size_t i = 0; i < table.rows.size(); ++i) {
        FUZZ_CHECK(table.rows[i].line == expected.rows[i].line, "record %zu on line %d, the grammar's %d in %s", i,
                   table.rows[i].line, expected.rows[i].line, fuzz::Hex(text).c_str());
        FUZZ_CHECK(table.rows[i].fields == expected.rows[i].fields, "record %zu differs from the grammar's in %s", i,
                   fuzz::Hex(text).c_str());
    }

    // Written again, each record reads back as itself (a record of one empty field is an empty line, skipped).
    for (const CsvRow& row : table.rows) {
        if (row.fields.size() == 1 && row.fields[0].empty()) continue;
        const CsvTable again = ReadCsv(CsvRecord(row.fields));
        FUZZ_CHECK(again.problem.empty() && again.rows.size() == 1 && again.rows[0].fields == row.fields,
                   "a record written by CsvRecord does not read back: %s", fuzz::Hex(CsvRecord(row.fields)).c_str());
    }
    const char found = SeparatorOf(text);
    FUZZ_CHECK(found == ',' || found == ';', "separator %d", found);
    return 0;
}
