#include "nimbrel-data/logbook/csv.h"

namespace nimbrel::companion {

namespace {

bool LineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::string CsvRecord(const std::vector<std::string>& fields) {
    std::string record;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) record += ',';
        const std::string& field = fields[i];
        if (field.find_first_of(",\"\r\n") == std::string::npos) {
            record += field;
            continue;
        }
        record += '"';
        for (char c : field) record += c == '"' ? std::string("\"\"") : std::string(1, c);
        record += '"';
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

CsvTable ReadCsv(std::string_view text, char separator) {
    CsvTable table;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int line = 1;
    size_t i = 0;
    auto fail = [&](int at, std::string problem) {
        table.problemLine = at;
        table.problem = std::move(problem);
        return table;
    };
    // Takes the line end at i, CR LF counting as one.
    auto takeLineEnd = [&] {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        ++i;
        ++line;
    };
    while (i < text.size()) {
        if (LineEnd(text[i])) {  // an empty line
            takeLineEnd();
            continue;
        }
        CsvRow row{line, {}};
        for (;;) {  // one field a pass
            std::string field;
            if (i < text.size() && text[i] == '"') {
                const int opened = line;
                ++i;
                for (;;) {
                    if (i >= text.size())
                        return fail(opened, "a quoted field (column " + std::to_string(row.fields.size() + 1) +
                                                ") that the file ends in");
                    if (text[i] == '"') {
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
                    field += text[i++];
                }
                if (i < text.size() && text[i] != separator && !LineEnd(text[i]))
                    return fail(line,
                                "text after the closing quote of column " + std::to_string(row.fields.size() + 1));
            } else {
                while (i < text.size() && text[i] != separator && !LineEnd(text[i])) {
                    if (text[i] == '"')
                        return fail(line, "a double quote inside column " + std::to_string(row.fields.size() + 1) +
                                              ", which is not quoted");
                    field += text[i++];
                }
            }
            row.fields.push_back(std::move(field));
            if (i < text.size() && text[i] == separator) {
                ++i;
                continue;
            }
            if (i < text.size()) takeLineEnd();
            break;
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

}  // namespace nimbrel::companion
