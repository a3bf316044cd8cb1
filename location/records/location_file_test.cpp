#include "location/records/location_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace nimbrel::location {
namespace {

using Records = std::vector<std::vector<std::string>>;  // each record's four fields

Records FieldsOf(const LocationFile& file) {
    Records records;
    for (const LocationRecord& r : file.records) records.push_back({r.city, r.state, r.oldFilesAnswer, r.doneFlag});
    return records;
}

TEST(LocationFile, RecordsTheUnfinishedLastRecordAndWhatAnAppendedLineMustFollow) {
    struct Case {
        const char* label;
        std::string bytes;
        Records records;
        std::optional<size_t> unfinishedAt;
        const char* lineEnding;
    };
    const Case cases[] = {
        {"empty", "", {}, std::nullopt, ""},
        {"blank lines and an end mark only", " \r\n\r\n\x1a", {}, std::nullopt, ""},
        {"one record", "\"Salem\",\"OR\",\"y\",\"1\"\r\n", {{"Salem", "OR", "y", "1"}}, std::nullopt, ""},
        {"two, the last without a line end",
         "\"Salem\",\"OR\",\"y\",\"1\"\r\nProvo,UT,,1",
         {{"Salem", "OR", "y", "1"}, {"Provo", "UT", "", "1"}},
         std::nullopt,
         "\r\n"},
        {"spread over lines, LF and CR",
         "\"Salem\"\n\"OR\"\r\"y\",\"1\"\n",
         {{"Salem", "OR", "y", "1"}},
         std::nullopt,
         ""},
        {"quotes keep commas and line ends",
         "\"Salem, OR\r\nUSA\" x,OR,y,1\r\n",
         {{"Salem, OR\r\nUSA", "OR", "y", "1"}},
         std::nullopt,
         ""},
        {"blanks around unquoted fields", "  Salem  ,\tOR ,y,1 ", {{"Salem", "OR", "y", "1"}}, std::nullopt, "\r\n"},
        {"records after an end mark",
         "\"\",\"\",\"\",\"\"\r\n\x1a\"Salem\",\"OR\",\"y\",\"1\"\r\n",
         {{"", "", "", ""}, {"Salem", "OR", "y", "1"}},
         std::nullopt,
         ""},
        {"an unclosed quote in the last field",
         "\"Salem\",\"OR\",\"y\",\"1",
         {{"Salem", "OR", "y", "1"}},
         std::nullopt,
         "\"\r\n"},
        {"unfinished after a whole record",
         "\"Salem\",\"OR\",\"y\",\"1\"\r\n\"Provo\",\"UT\"\r\n",
         {{"Salem", "OR", "y", "1"}, {"Provo", "UT", "", ""}},
         22,
         ""},
        {"unfinished inside an open quote", "  \"Provo\",\"UT\",\"n", {{"Provo", "UT", "n", ""}}, 2, "\"\r\n"},
    };
    for (const Case& c : cases) {
        const LocationFile file = ParseLocationFile(c.bytes);
        EXPECT_EQ(FieldsOf(file), c.records) << c.label;
        EXPECT_EQ(file.unfinishedAt, c.unfinishedAt) << c.label;
        EXPECT_EQ(file.lineEnding, c.lineEnding) << c.label;
    }
}

}  // namespace
}  // namespace nimbrel::location
