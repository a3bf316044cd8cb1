#include "nimbrel-data/chart/text_chart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "nimbrel-data/chart/chart_fixtures.h"
#include "nimbrel-data/chart/display_text.h"
#include "nimbrel-data/chart/testing/chart_files.h"

// The golden texts live in testdata/. After a deliberate change of the drawing, write them anew with
//   NIMBREL_UPDATE_GOLDEN=1 build/nimbrel-data.build/chart/chart_test --gtest_filter='TextChart.MatchesTheGoldenTexts'
// then look at the difference (git diff) before committing it.

namespace nimbrel::chart {
namespace {

using testing::AwkwardShapes;
using testing::Lines;
using testing::ReadFile;

const std::filesystem::path kTestData = NIMBREL_CHART_TESTDATA;

std::string WithoutSgr(const std::string& text) { return std::regex_replace(text, std::regex("\x1b\\[[0-9;]*m"), ""); }

int Columns(const std::string& line) { return static_cast<int>(DisplayText(line).size()); }

TEST(TextChart, MatchesTheGoldenTexts) {
    ChartRequest withBarometer = testing::January1992();
    withBarometer.barometer = true;
    struct Case {
        std::string file;
        ChartRequest request;
        TextOptions options;
    };
    const Case cases[] = {
        {"january_1992.txt", testing::January1992(), {}},
        {"january_1992_barometer_100x30.txt", withBarometer, {100, 30, false}},
        {"joined_winter_1993.txt", testing::JoinedWinter1993(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string text = DrawText(c.request, c.options);
        if (std::getenv("NIMBREL_UPDATE_GOLDEN") != nullptr)
            std::ofstream(kTestData / c.file, std::ios::binary) << text;
        EXPECT_EQ(text, ReadFile(kTestData / c.file));
    }
}

// Each panel's unit stands on its own row right of the axis, with nothing in the gutter beside it: not under the
// lowest tick label of the panel above, where "10" over "in" read as "10 in".
TEST(TextChart, EachUnitStandsRightOfTheAxisApartFromTheTickLabels) {
    ChartRequest request = testing::January1992();
    request.barometer = true;
    const std::vector<std::string> lines = Lines(DrawText(request, {80, 24, false}));
    for (const std::string unit : {"°F", "in", "inHg"}) {
        int found = 0;
        for (const std::string& line : lines)
            if (line.find_first_not_of(' ') == line.find("│" + unit) && line.ends_with("│" + unit)) ++found;
        EXPECT_EQ(found, 1) << unit;  // the unit's row: a blank gutter, the axis, the unit
    }
}

// Precipitation that fell as snow is drawn apart from rain, as shade, and the legend names it; without snow the
// legend is as before.
TEST(TextChart, DrawsSnowApartFromRainWithItsOwnLegendEntry) {
    ChartRequest request;
    request.title = "Snow";
    request.months = {{1, 1993, {{1, 30, 20, 1.0, 30, true}, {2, 35, 25, 1.0, 30}, {3, 33, 22, 0, 30, true}}}};
    const std::vector<std::string> lines = Lines(DrawText(request, {80, 24, false}));
    EXPECT_NE(lines[1].find("▆ Precipitation in   ▒ Snow in"), std::string::npos) << lines[1];
    int shade = 0, blocks = 0;
    for (const std::string& line : lines) {
        for (size_t at = line.find("▒"); at != std::string::npos; at = line.find("▒", at + 1)) ++shade;
        for (size_t at = line.find("█"); at != std::string::npos; at = line.find("█", at + 1)) ++blocks;
    }
    EXPECT_EQ(shade - 1, blocks);  // the snow day's column as tall as the rain day's, beside the legend's swatch
    EXPECT_GT(blocks, 0);
    request.months[0].days[0].snow = false;
    EXPECT_EQ(Lines(DrawText(request, {80, 24, false}))[1].find("Snow"), std::string::npos);
}

TEST(TextChart, ColoursEachSeriesOnlyWhenAsked) {
    ChartRequest request = testing::January1992();
    request.barometer = true;
    std::string plain = DrawText(request, {80, 24, false});
    std::string coloured = DrawText(request, {80, 24, true});
    EXPECT_EQ(plain.find('\x1b'), std::string::npos);
    for (const char* sgr : {"\x1b[91m", "\x1b[96m", "\x1b[94m", "\x1b[95m"})
        EXPECT_NE(coloured.find(sgr), std::string::npos) << sgr + 1;
    EXPECT_EQ(WithoutSgr(coloured), plain);
    for (const std::string& line : Lines(coloured)) {
        size_t last = line.rfind('\x1b');
        if (last != std::string::npos) {
            EXPECT_EQ(line.substr(last, 4), "\x1b[0m") << "colour left on: " << line;
        }
    }
}

TEST(TextChart, TakesTheGivenSizeWithinItsLimits) {
    struct Case {
        TextOptions options;
        int columns;
        int rows;
    };
    const Case cases[] = {
        {{80, 24, false}, 80, 24}, {{132, 50, false}, 132, 50}, {{81, 25, false}, 81, 25},
        {{40, 10, false}, 80, 24}, {{0, -3, false}, 80, 24},    {{100000, 100000, false}, 1000, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.options.columns) + "x" + std::to_string(c.options.rows));
        std::vector<std::string> lines = Lines(DrawText(testing::January1992(), c.options));
        ASSERT_EQ(static_cast<int>(lines.size()), c.rows);
        int widest = 0;
        for (const std::string& line : lines) widest = std::max(widest, Columns(line));
        EXPECT_EQ(widest, c.columns - 1);  // the time axis, up to the column kept free at the right
    }
}

TEST(TextChart, DrawsEveryAwkwardShapeWithinItsSizeAndWithoutControls) {
    for (const testing::Shape& shape : AwkwardShapes()) {
        for (TextOptions options : {TextOptions{80, 24, false}, TextOptions{132, 50, true}}) {
            SCOPED_TRACE(shape.name + (options.colour ? ", in colour" : ""));
            std::string text = DrawText(shape.request, options);
            bool apart = shape.request.layout == MonthLayout::Panels && shape.request.months.size() > 1;
            int months = static_cast<int>(shape.request.months.size());
            std::vector<std::string> lines = Lines(WithoutSgr(text));
            EXPECT_EQ(static_cast<int>(lines.size()), apart ? 2 + months * (options.rows - 2) : options.rows);
            for (const std::string& line : lines) {
                EXPECT_LE(Columns(line), options.columns) << line;
                EXPECT_EQ(Utf8(DisplayText(line)), line) << "invalid UTF-8 or a control character in: " << line;
            }
            if (!options.colour) {
                EXPECT_EQ(text.find('\x1b'), std::string::npos);
            }
        }
    }
}

}  // namespace
}  // namespace nimbrel::chart
