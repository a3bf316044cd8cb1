#include "nimbrel-data/logbook/csv.h"

#include <algorithm>

namespace nimbrel::companion {

namespace {

bool LineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

void AppendCsvField(std::string& record, std::string_view field) {
    // A byte order mark at the start would be taken for the text's own.
    const bool plain = std::none_of(field.begin(), field.end(),
                                    [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
    if (plain && !field.starts_with("\xEF\xBB\xBF")) {
        record += field;
        return;
    }
    record += '"';
    for (char c : field) {
        if (c == '"') record += '"';
        record += c;
    }
    record += '"';
}

std::string CsvRecord(const std::vector<std::string>& fields) {
    std::string record;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) record += ',';
        AppendCsvField(record, fields[i]);
    }
    return record + "\r\n";
}

char SeparatorOf(std::string_view text) {
    size_t commas = 0, semicolons = 0;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (LineEnd(c)) break;
        commas += c == ',';
        semicolons += c == ';';
    }
    return semicolons > commas ? ';' : ',';
}

CsvReader::CsvReader(std::string_view text, char separator) : text_(text), separator_(separator) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
}

bool CsvReader::Fail(int line, std::string problem) {
    problemLine_ = line;
    problem_ = std::move(problem);
    at_ = text_.size();
    return false;
}

// Takes the line end at at_, CR LF counting as one.
void CsvReader::TakeLineEnd() {
    if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++at_;
    ++at_;
    ++line_;
}

bool CsvReader::Next(CsvRow& row) {
    while (at_ < text_.size() && LineEnd(text_[at_])) TakeLineEnd();  // empty lines
    if (at_ >= text_.size()) return false;
    row.line = line_;
    size_t count = 0;  // the fields of the row so far; those past it are room left from before
    for (;;) {         // one field a pass
        if (count == row.fields.size()) row.fields.emplace_back();
        std::string& field = row.fields[count++];
        field.clear();
        if (at_ < text_.size() && text_[at_] == '"') {
            const int opened = line_;
            ++at_;
            for (;;) {
                if (at_ >= text_.size())
                    return Fail(opened, "a quoted field (column " + std::to_string(count) + ") that the file ends in");
                const char c = text_[at_];
                if (c == '"') {
                    if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
                        field += '"';
                        at_ += 2;
                        continue;
                    }
                    ++at_;
                    break;
                }
                if (c == '\n' || (c == '\r' && (at_ + 1 >= text_.size() || text_[at_ + 1] != '\n'))) ++line_;
                field += c;
                ++at_;
            }
            if (at_ < text_.size() && text_[at_] != separator_ && !LineEnd(text_[at_]))
                return Fail(line_, "text after the closing quote of column " + std::to_string(count));
        } else {
            const size_t from = at_;
            while (at_ < text_.size() && text_[at_] != separator_ && !LineEnd(text_[at_]) && text_[at_] != '"') ++at_;
            field.assign(text_.substr(from, at_ - from));
            if (at_ < text_.size() && text_[at_] == '"')
                return Fail(line_, "a double quote inside column " + std::to_string(count) + ", which is not quoted");
        }
        if (at_ < text_.size() && text_[at_] == separator_) {
            ++at_;
            continue;
        }
        if (at_ < text_.size()) TakeLineEnd();
        break;
    }
    row.fields.resize(count);
    return true;
}

std::vector<CsvReader> CsvReader::Split(size_t count) {
    std::vector<CsvReader> parts;
    const size_t from = at_, size = text_.size() - at_;
    size_t begin = at_, i = at_;
    int line = line_, beginLine = line_;
    bool quoted = false;  // as the reader finds quotes, up to its first problem (where the parts after it go unread)
    for (size_t k = 1; k <= count && begin < text_.size(); ++k) {
        const size_t near = k == count ? text_.size() : from + size / count * k;
        for (; i < text_.size(); ++i) {
            const char c = text_[i];
            if (c == '"') quoted = !quoted;
            // A line ends at LF, at CR LF (counted once, at the LF) and at a CR alone, inside a quoted field too.
            const bool lineEnd = c == '\n' || (c == '\r' && (i + 1 == text_.size() || text_[i + 1] != '\n'));
            if (!lineEnd) continue;
            ++line;
            if (!quoted && i + 1 >= near) {
                ++i;
                break;
            }
        }
        parts.push_back(CsvReader(text_.substr(begin, i - begin), separator_, beginLine));
        begin = i;
        beginLine = line;
    }
    at_ = text_.size();
    line_ = line;
    return parts;
}

CsvTable ReadCsv(std::string_view text, char separator) {
    CsvTable table;
    CsvReader reader(text, separator);
    for (CsvRow row; reader.Next(row);) table.rows.push_back(row);
    table.problemLine = reader.ProblemLine();
    table.problem = reader.Problem();
    return table;
}

}  // namespace nimbrel::companion
