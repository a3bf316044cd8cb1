#include "nimbrel-data/logbook/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nimbrel::companion {
namespace {

using Fields = std::vector<std::string>;

TEST(Csv, FieldsAreQuotedOnlyWhenTheyMustBe) {
    EXPECT_EQ(CsvRecord({"1992-01-01", "NIM 1992.JAN", "30.12", "Y"}), "1992-01-01,NIM 1992.JAN,30.12,Y\r\n");
    EXPECT_EQ(CsvRecord({",", "\"", "a\r\nb", "", "\xE2\x86\x90"}), "\",\",\"\"\"\",\"a\r\nb\",,\xE2\x86\x90\r\n");
    // A field that starts with a byte order mark keeps it when it comes first.
    EXPECT_EQ(ReadCsv(CsvRecord({"\xEF\xBB\xBFx", "y"})).rows.at(0).fields, (Fields{"\xEF\xBB\xBFx", "y"}));
}

TEST(Csv, ASpreadsheetsSemicolonsAreFoundFromTheHeaderAndSeparateTheFields) {
    const std::string text = "Datum;Hoch;\"Regen; mm\"\r\n01.03.2026;12,5;2,5\r\n";
    EXPECT_EQ(SeparatorOf(text), ';');
    EXPECT_EQ(SeparatorOf("date,high;low,x\n1;2;3;4;5\n"), ',');  // the header decides
    EXPECT_EQ(SeparatorOf("\"a;b;c\",d\n"), ',');                 // not what is quoted
    const CsvTable table = ReadCsv(text, ';');
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].fields, (Fields{"Datum", "Hoch", "Regen; mm"}));
    EXPECT_EQ(table.rows[1].fields, (Fields{"01.03.2026", "12,5", "2,5"}));
}

TEST(Csv, ReadsBackWhatItWritesWithTheLineEachRecordStartsOn) {
    const Fields first = {"date", "snow"}, second = {"1992-01-01", ","}, third = {"a\r\nb", "\""};
    const CsvTable table = ReadCsv("\xEF\xBB\xBF" + CsvRecord(first) + CsvRecord(second) + "\n" + CsvRecord(third) +
                                   "x,\"\"\n" + "last,\"no end of line\"");
    ASSERT_EQ(table.problem, "");
    ASSERT_EQ(table.rows.size(), 5u);
    EXPECT_EQ(table.rows[0].fields, first);
    EXPECT_EQ(table.rows[1].fields, second);
    EXPECT_EQ(table.rows[2].fields, third);
    EXPECT_EQ(table.rows[3].fields, (Fields{"x", ""}));
    EXPECT_EQ(table.rows[4].fields, (Fields{"last", "no end of line"}));
    const std::vector<int> lines = {table.rows[0].line, table.rows[1].line, table.rows[2].line, table.rows[3].line,
                                    table.rows[4].line};
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 4, 6, 7}));  // an empty line 3; the record on line 4 holds a line end
    EXPECT_EQ(ReadCsv("a\rb\r").rows.size(), 2u);         // lone CRs end records too
    EXPECT_EQ(ReadCsv("a,\n").rows[0].fields, (Fields{"a", ""}));
}

TEST(Csv, BadQuotesAreProblemsAtTheirLine) {
    struct Case {
        std::string text;
        int line;
        std::string problem;
    };
    const Case cases[] = {
        {"a,b\n1,2\"3\n", 2, "a double quote inside column 2, which is not quoted"},
        {"a,b\n\"one\ntwo\"x,2\n", 3, "text after the closing quote of column 1"},
        {"a,b\n1,\"never\nends\n", 2, "a quoted field (column 2) that the file ends in"},
    };
    for (const Case& c : cases) {
        const CsvTable table = ReadCsv(c.text);
        EXPECT_EQ(table.problemLine, c.line) << c.text;
        EXPECT_EQ(table.problem, c.problem) << c.text;
        EXPECT_EQ(table.rows.size(), 1u) << c.text;
    }
}

// Split into parts read one after another, any text gives the records, their lines and the first problem that one
// reader gives: the parts begin at records however the line ends run, never inside a quoted field, and a part after
// the one that stopped at a problem is not read.
TEST(Csv, PartsReadInTurnGiveWhatOneReaderGives) {
    const std::string texts[] = {
        "h1,h2\r\na,b\r\nc,d\r\ne,f\r\ng,h\r\n",
        "h1,h2\na,\"b\r\n\r\nc\"\n\"d\ne\",f\n\n\ng,h",   // line ends inside quoted fields, empty lines
        "h1,h2\ra,b\r\rc,\"d\re\"\r\ng,\"\"\"h\"\"\"\r",  // lone CRs, doubled quotes
        "h1,h2\r\na,b\r\nc,d\"x\r\ne,f\r\ng,h\r\n",       // a quote inside an unquoted field
        "h1,h2\r\na,b\r\nc,\"d\r\ne,f\r\ng,h\r\n",        // a quoted field the file ends in
        "h1,h2\r\na,b\r\n\"c\"x,d\r\ne,f\r\n",            // text after a closing quote
    };
    auto readAll = [](CsvReader& reader, std::vector<CsvRow>& rows) {
        for (CsvRow row; reader.Next(row);) rows.push_back(row);
    };
    for (const std::string& text : texts) {
        CsvReader whole(text);
        CsvRow header;
        ASSERT_TRUE(whole.Next(header));
        std::vector<CsvRow> expected;
        readAll(whole, expected);
        for (size_t count = 1; count <= text.size(); ++count) {
            SCOPED_TRACE(::testing::Message() << text << " in " << count << " parts");
            CsvReader reader(text);
            ASSERT_TRUE(reader.Next(header));
            std::vector<CsvRow> rows;
            for (CsvReader& part : reader.Split(count)) {
                readAll(part, rows);
                if (!part.Problem().empty()) {
                    reader.TakeProblemOf(part);
                    break;
                }
            }
            ASSERT_EQ(rows.size(), expected.size());
            for (size_t i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(rows[i].fields, expected[i].fields) << i;
                EXPECT_EQ(rows[i].line, expected[i].line) << i;
            }
            EXPECT_EQ(reader.Problem(), whole.Problem());
            EXPECT_EQ(reader.ProblemLine(), whole.ProblemLine());
        }
    }
}

}  // namespace
}  // namespace nimbrel::companion
