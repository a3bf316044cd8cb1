#include "nimbrel-data/forecast/journal_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "console/testing/temp_dir.h"

namespace nimbrel::companion {
namespace {

using Lines = std::vector<std::pair<int, std::string>>;

Lines Read(const std::filesystem::path& path, std::string& problem) {
    Lines lines;
    ForEachLine(
        path, [&lines](const NumberedLine& line) { lines.emplace_back(line.number, line.text); }, problem);
    return lines;
}

TEST(JournalFile, LinesOneAtATime) {
    console::testing::TempDir dir;
    const std::string longLine(150000, 'x');  // longer than a piece of the file read at once
    struct Case {
        std::string bytes;
        Lines lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a\nb\n", {{1, "a"}, {2, "b"}}},
        {"a\r\n\r\n\nb", {{1, "a"}, {4, "b"}}},  // empty lines are no lines; the last needs no line end
        {"a\r", {{1, "a"}}},
        {"\n" + longLine + "\r\n" + longLine + "y\n", {{2, longLine}, {3, longLine + "y"}}},
    };
    for (const Case& c : cases) {
        std::ofstream(dir.Path() / "NIMBFCST.LOG", std::ios::binary | std::ios::trunc) << c.bytes;
        std::string problem;
        EXPECT_EQ(Read(dir.Path() / "NIMBFCST.LOG", problem), c.lines) << c.bytes.substr(0, 20);
        EXPECT_EQ(problem, "");
    }
    // A line longer than kLongestLine is given cut, whether it came in one piece of the file or in many.
    for (const std::string& line : {std::string(kLongestLine + 1, 'x'), std::string(3 * kLongestLine, 'y')}) {
        std::ofstream(dir.Path() / "NIMBFCST.LOG", std::ios::binary | std::ios::trunc) << "a\n" << line << "\nb\n";
        std::vector<std::pair<int, bool>> numbersAndCuts;
        std::vector<std::string> texts;
        std::string problem;
        const auto take = [&](const NumberedLine& l) {
            numbersAndCuts.emplace_back(l.number, l.cut);
            texts.emplace_back(l.text);
        };
        EXPECT_TRUE(ForEachLine(dir.Path() / "NIMBFCST.LOG", take, problem));
        EXPECT_EQ(numbersAndCuts, (std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {3, false}}));
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[1], line.substr(0, kLongestLine));
        EXPECT_EQ(texts[2], "b");
    }

    std::string problem;
    EXPECT_FALSE(ForEachLine(
        dir.Path(), [](const NumberedLine&) {}, problem));
    EXPECT_EQ(problem, "is a folder, not a file");
    EXPECT_FALSE(ForEachLine(
        dir.Path() / "none", [](const NumberedLine&) {}, problem));
    EXPECT_EQ(problem, "no such file or directory");
}

}  // namespace
}  // namespace nimbrel::companion
