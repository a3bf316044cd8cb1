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

}  // namespace
}  // namespace nimbrel::companion
