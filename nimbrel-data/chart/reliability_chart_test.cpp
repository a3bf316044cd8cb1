#include "nimbrel-data/chart/reliability_chart.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "nimbrel-data/chart/display_text.h"
#include "nimbrel-data/chart/testing/chart_files.h"

namespace nimbrel::chart {
namespace {

using testing::Lines;

// Two chances stated: 0.2 followed by precipitation once in 10, 0.8 three times in 4; 0.6 never.
ReliabilityRequest Request() {
    return {"Reliability, Millbrook", "14 forecasts", {{0.2, 10, 1}, {0.6, 0, 0}, {0.8, 4, 3}}, 0.3};
}

TEST(ReliabilityChart, TextPointsOnTheDiagonalsScale) {
    const std::string text = DrawReliabilityText(Request(), TextOptions{});
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 24u);
    for (const std::string& line : lines) EXPECT_LE(DisplayText(line).size(), 80u) << line;
    EXPECT_EQ(lines[0], "Reliability, Millbrook");
    EXPECT_EQ(lines[1], "14 forecasts");
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    // The rows from 1.0 (row 3) to 0.0 (row 19), 16 steps: 0.75 is row 7, 0.1 row 17 (16 x 0.1 rounds to 2).
    EXPECT_NE(lines[7].find("● 4"), std::string::npos) << text;
    EXPECT_NE(lines[17].find("● 10"), std::string::npos) << text;
    EXPECT_EQ(text.find("● 0"), std::string::npos);  // a chance never stated is not drawn
    EXPECT_NE(lines[3].rfind("1.0 ┤", 0), std::string::npos);
    EXPECT_NE(lines[19].rfind("0.0 ├·", 0), std::string::npos);
    EXPECT_NE(lines[23].find("climatology 0.300"), std::string::npos);

    TextOptions coloured;
    coloured.colour = true;
    EXPECT_NE(DrawReliabilityText(Request(), coloured).find('\x1b'), std::string::npos);
    ReliabilityRequest none{"No chances", "", {}, std::nullopt};
    EXPECT_EQ(DrawReliabilityText(none, TextOptions{}).find("climatology"), std::string::npos);
}

TEST(ReliabilityChart, FilesOfEachFormat) {
    std::string bytes;
    FileOptions options;
    options.format = FileFormat::Svg;
    ASSERT_FALSE(RenderReliability(Request(), options, bytes));
    EXPECT_NE(bytes.find("<title>Reliability, Millbrook</title>"), std::string::npos);
    // Two points and the legend's, round markers of one colour.
    const std::map<std::string, int> markers = testing::MarkersByColour(bytes);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers.begin()->second, 3);
    options.format = FileFormat::Png;
    ASSERT_FALSE(RenderReliability(Request(), options, bytes));
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    options.format = FileFormat::Pdf;
    ASSERT_FALSE(RenderReliability(Request(), options, bytes));
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    options.format = FileFormat::Png;
    options.size = {50, 800};
    EXPECT_TRUE(RenderReliability(Request(), options, bytes));
    EXPECT_TRUE(bytes.empty());
}

}  // namespace
}  // namespace nimbrel::chart
