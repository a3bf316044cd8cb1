#include "nimbrel-data/chart/file_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "console/testing/temp_dir.h"
#include "nimbrel-data/chart/chart_fixtures.h"
#include "nimbrel-data/chart/testing/chart_files.h"
#include "nimbrel-data/testing/full_disk.h"

namespace nimbrel::chart {
namespace {

using console::testing::TempDir;
using testing::MarkersByColour;
using testing::WellFormed;
using testing::XmllintInstalled;

std::string Render(const ChartRequest& request, const FileOptions& options) {
    std::string bytes;
    std::optional<ChartError> error = RenderChart(request, options, bytes);
    EXPECT_FALSE(error) << error->message;
    return bytes;
}

// The marker counts the days call for: one for each day (numbered 1 to 31, the first of a number) with a finite
// high, and one for each with a finite low; lines without any are left out.
std::multiset<int> ExpectedMarkers(const ChartRequest& request) {
    int highs = 0, lows = 0;
    for (const ChartMonth& month : request.months) {
        std::set<int> seen;
        for (const ChartDay& day : month.days) {
            if (day.day < 1 || day.day > 31 || !seen.insert(day.day).second) continue;
            highs += std::isfinite(day.high);
            lows += std::isfinite(day.low);
        }
    }
    std::multiset<int> counts;
    for (int n : {highs, lows})
        if (n > 0) counts.insert(n);
    return counts;
}

std::multiset<int> Counts(const std::map<std::string, int>& byColour) {
    std::multiset<int> counts;
    for (const auto& [colour, n] : byColour) counts.insert(n);
    return counts;
}

TEST(FileChart, SvgIsWellFormedWithItsTitleAndAMarkerOnEachDayOfBothLines) {
    if (!XmllintInstalled()) GTEST_SKIP() << "xmllint is not installed (Debian package libxml2-utils)";
    struct Case {
        std::string name;
        ChartRequest request;
        int days;
        std::string title;
    };
    std::vector<Case> cases{
        {"a month", testing::January1992(), 12, "<title>Springfield, January 1992</title>"},
        {"two months joined", testing::JoinedWinter1993(), 48, "<title>Lyon, January to February 1993</title>"},
    };
    for (const testing::Shape& shape : testing::AwkwardShapes()) {
        if (shape.name == "a year drawn apart")
            cases.push_back({shape.name, shape.request, 366, "<title>Shape</title>"});
        if (shape.name == "a title with control and invalid bytes")
            cases.push_back(
                {shape.name, shape.request, 1,
                 "<title>Evil\uFFFD[31m town\uFFFD \uFFFD2J \uFFFD\uFFFD &lt;&amp;&gt; \uFFFD\uFFFD</title>"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string svg = Render(c.request, {FileFormat::Svg, {}, Paper::A4});
        EXPECT_TRUE(WellFormed(svg));
        EXPECT_NE(svg.find(c.title), std::string::npos);
        std::map<std::string, int> markers = MarkersByColour(svg);
        EXPECT_EQ(markers.size(), 2u);  // the high and the low line, each in its colour
        for (const auto& [colour, n] : markers) EXPECT_EQ(n, c.days) << colour;
    }
}

// Precipitation that fell as snow is filled in a colour of its own (its column and its legend swatch), which a
// chart without snow does not hold.
TEST(FileChart, DrawsSnowInItsOwnColour) {
    const std::string snow = "fill:rgb(36%,78%,74%)", rain = "fill:rgb(45%,68%,92%)";
    auto fills = [](const std::string& svg, const std::string& fill) {
        int n = 0;
        for (size_t at = svg.find(fill); at != std::string::npos; at = svg.find(fill, at + 1)) ++n;
        return n;
    };
    ChartRequest request;
    request.months = {{1, 1993, {{1, 30, 20, 1.0, 30, true}, {2, 35, 25, 1.0, 30}}}};
    const std::string svg = Render(request, {FileFormat::Svg, {}, Paper::A4});
    EXPECT_EQ(fills(svg, snow), 2);  // the column and the swatch
    EXPECT_EQ(fills(svg, rain), 2);
    request.months[0].days[0].snow = false;
    const std::string without = Render(request, {FileFormat::Svg, {}, Paper::A4});
    EXPECT_EQ(fills(without, snow), 0);
    EXPECT_EQ(fills(without, rain), 2);
}

TEST(FileChart, PngAndSvgTakeTheRequestedSize) {
    const PixelSize sizes[] = {{1200, 800}, {640, 480}, {100, 100}, {3000, 200}};
    for (PixelSize size : sizes) {
        std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(name);
        std::string png = Render(testing::January1992(), {FileFormat::Png, size, Paper::A4});
        EXPECT_EQ(testing::PngSize(png),
                  std::make_pair(static_cast<uint32_t>(size.width), static_cast<uint32_t>(size.height)));
        std::string svg = Render(testing::January1992(), {FileFormat::Svg, size, Paper::A4});
        EXPECT_NE(svg.find("viewBox=\"0 0 " + std::to_string(size.width) + " " + std::to_string(size.height) + "\""),
                  std::string::npos);
    }
}

// cairo numbers its surfaces across the process: a site compares a chart with the one drawn before by its bytes.
TEST(FileChart, TheSameChartGivesTheSameSvgHoweverManyWereDrawnBefore) {
    const std::string first = Render(testing::January1992(), {FileFormat::Svg, {}, Paper::A4});
    Render(testing::January1992(), {FileFormat::Png, {}, Paper::A4});
    Render(testing::January1992(), {FileFormat::Pdf, {}, Paper::A4});
    EXPECT_TRUE(first == Render(testing::January1992(), {FileFormat::Svg, {}, Paper::A4}));
}

TEST(FileChart, PdfIsALandscapePageOfTheChosenPaperWithItsTitle) {
    struct Case {
        Paper paper;
        std::string mediaBox;
    };
    const Case cases[] = {{Paper::A4, "/MediaBox [ 0 0 842 595 ]"}, {Paper::Letter, "/MediaBox [ 0 0 792 612 ]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mediaBox);
        // The size is for SVG and PNG only: not even an impossible one stops a PDF.
        std::string pdf = Render(testing::January1992(), {FileFormat::Pdf, {0, 0}, c.paper});
        EXPECT_TRUE(pdf.starts_with("%PDF-"));
        EXPECT_NE(pdf.find(c.mediaBox), std::string::npos);
        EXPECT_NE(pdf.find("/Title (Springfield, January 1992)"), std::string::npos);
    }
}

TEST(FileChart, RefusesASizeOutOfRangeWithAMessage) {
    const PixelSize sizes[] = {{0, 800}, {1200, 0}, {99, 800}, {1200, 8001}, {-5, -5}, {INT_MAX, INT_MAX}};
    for (PixelSize size : sizes)
        for (FileFormat format : {FileFormat::Svg, FileFormat::Png}) {
            std::string bytes = "left over";
            std::optional<ChartError> error = RenderChart(testing::January1992(), {format, size, Paper::A4}, bytes);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->message, "size " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                                          " is outside 100x100 to 8000x8000");
            EXPECT_TRUE(bytes.empty());
        }
}

TEST(FileChart, WritesTheFileOrSaysWhyNot) {
    TempDir dir;
    FileOptions png{FileFormat::Png, {}, Paper::A4};
    std::filesystem::path written = dir.Path() / "chart.png";
    std::ofstream(written) << std::string(200000, 'x');  // an older file, longer than the chart
    ASSERT_FALSE(WriteChart(testing::January1992(), png, written.string()));
    EXPECT_TRUE(testing::ReadFile(written) == Render(testing::January1992(), png));

    struct Case {
        std::string path;
        std::string reason;
    };
    std::vector<Case> cases{{(dir.Path() / "missing" / "chart.png").string(), "No such file or directory"},
                            {dir.Path().string(), "Is a directory"}};
    if (std::filesystem::exists("/dev/full")) cases.push_back({"/dev/full", "No space left on device"});
    for (const Case& c : cases) {
        std::optional<ChartError> error = WriteChart(testing::January1992(), png, c.path);
        ASSERT_TRUE(error) << c.path;
        EXPECT_EQ(error->message, c.path + ": cannot write the chart: " + c.reason);
    }
}

TEST(FileChart, AFullDiskLeavesTheFileThatWasThere) {
    TempDir dir;
    const std::filesystem::path written = dir.Path() / "chart.png";
    const std::string older(2000, 'x');
    std::ofstream(written) << older;
    std::optional<ChartError> error;
    {
        companion::testing::FileSizeLimit disk(1000);  // less than the new chart
        error = WriteChart(testing::January1992(), {FileFormat::Png, {}, Paper::A4}, written.string());
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, written.string() + ": cannot write the chart: File too large");
    EXPECT_EQ(testing::ReadFile(written), older);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(FileChart, DrawsEveryAwkwardShapeInEveryFormat) {
    for (const testing::Shape& shape : testing::AwkwardShapes()) {
        SCOPED_TRACE(shape.name);
        std::string svg = Render(shape.request, {FileFormat::Svg, {}, Paper::A4});
        EXPECT_EQ(Counts(MarkersByColour(svg)), ExpectedMarkers(shape.request));
        if (XmllintInstalled()) {
            EXPECT_TRUE(WellFormed(svg));
        }
        EXPECT_TRUE(Render(shape.request, {FileFormat::Png, {400, 300}, Paper::A4}).starts_with("\x89PNG"));
        EXPECT_TRUE(Render(shape.request, {FileFormat::Pdf, {}, Paper::Letter}).starts_with("%PDF-"));
    }
}

TEST(FileChart, ReadsSizesAndPaperNames) {
    struct SizeCase {
        std::string text;
        std::optional<std::pair<int, int>> size;
    };
    const SizeCase sizes[] = {
        {"1200x800", {{1200, 800}}},
        {"640X480", {{640, 480}}},
        {"0x0", {{0, 0}}},
        {"x800", {}},
        {"1200x", {}},
        {"12a0x800", {}},
        {"1200x800x3", {}},
        {" 1200x800", {}},
        {"99999999999x1", {}},
        {"1200", {}},
        {"", {}},
    };
    for (const SizeCase& c : sizes) {
        std::optional<PixelSize> size = ParseSize(c.text);
        ASSERT_EQ(size.has_value(), c.size.has_value()) << c.text;
        if (size) {
            EXPECT_EQ(std::make_pair(size->width, size->height), *c.size) << c.text;
        }
    }
}

}  // namespace
}  // namespace nimbrel::chart
