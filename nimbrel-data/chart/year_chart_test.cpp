#include "nimbrel-data/chart/year_chart.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "nimbrel-data/chart/testing/chart_files.h"

namespace nimbrel::chart {
namespace {

using testing::MarkersByColour;

// Every month with its mean and normal but August's mean and March's normal; May dry.
YearChartRequest Year() {
    YearChartRequest request;
    request.title = "<Millbrook>, 2024";
    for (int m = 0; m < 12; ++m) {
        if (m != 7) request.mean[m].value = 30 + m * 3;
        if (m != 2) request.mean[m].normal = 31 + m * 3;
        request.precipitation[m] = {m == 4 ? 0.0 : 2.0 + m % 3, 2.5};
    }
    return request;
}

TEST(YearChart, IsWellFormedSvgWithItsTitleAndAMarkerForEachValueOfEachLine) {
    std::string svg;
    ASSERT_FALSE(RenderYearChart(Year(), {1000, 560}, svg));
    EXPECT_NE(svg.find("<title>&lt;Millbrook&gt;, 2024</title>"), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 1000 560\""), std::string::npos);
    if (testing::XmllintInstalled()) {
        EXPECT_TRUE(testing::WellFormed(svg));
    }
    std::multiset<int> counts;
    for (const auto& [colour, n] : MarkersByColour(svg)) counts.insert(n);
    EXPECT_EQ(counts, (std::multiset<int>{11, 11}));  // the means and the normals, one missing each
    std::string again;
    ASSERT_FALSE(RenderYearChart(Year(), {1000, 560}, again));
    EXPECT_TRUE(svg == again);
}

TEST(YearChart, DrawsAYearWithoutValuesAndRefusesASizeOutOfRange) {
    std::string svg;
    EXPECT_FALSE(RenderYearChart(YearChartRequest{}, {1000, 560}, svg));
    EXPECT_TRUE(svg.starts_with("<?xml"));
    const std::optional<ChartError> error = RenderYearChart(Year(), {50, 560}, svg);
    ASSERT_TRUE(error);
    EXPECT_NE(error->message.find("50x560"), std::string::npos);
    EXPECT_TRUE(svg.empty());
}

}  // namespace
}  // namespace nimbrel::chart
