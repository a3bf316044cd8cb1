#pragma once
// Months to chart in the tests: a small month of the log, two months joined, and the awkward shapes a chart must
// still draw (no days, one day, gaps, constant, huge and non-finite values, odd day numbers, a hostile title).
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "nimbrel-data/chart/chart.h"

namespace nimbrel::chart::testing {

// Twelve days of January 1992 as a home observer logs them (F, inches, inHg).
inline ChartRequest January1992() {
    ChartRequest request;
    request.title = "Springfield, January 1992";
    request.months.push_back({1,
                              1992,
                              {{1, 41, 28, 0, 30.12},
                               {2, 44, 30, 0, 30.05},
                               {3, 47, 33, 0.12, 29.88},
                               {4, 39, 31, 0.85, 29.61},
                               {5, 35, 24, 0.30, 29.75},
                               {6, 33, 19, 0, 30.02},
                               {7, 36, 21, 0, 30.20},
                               {8, 42, 27, 0, 30.15},
                               {9, 48, 34, 0.05, 29.97},
                               {10, 51, 38, 0.40, 29.80},
                               {11, 45, 36, 1.10, 29.58},
                               {12, 40, 29, 0.02, 29.84}}});
    return request;
}

// January 1993 with 20 days logged, then a whole February, joined (C, mm, mb): the line breaks after January 20th.
inline ChartRequest JoinedWinter1993() {
    ChartRequest request;
    request.title = "Lyon, January to February 1993";
    request.units = values::UnitSystem::Metric;
    request.layout = MonthLayout::Joined;
    request.barometer = true;
    for (int month : {1, 2}) {
        ChartMonth m{month, 1993, {}};
        int days = month == 1 ? 20 : 28;
        for (int d = 1; d <= days; ++d) {
            int t = (month - 1) * 31 + d;
            m.days.push_back(
                {d, 4.0 + t % 7 + t / 8, -3.0 + t % 5 + t / 9, t % 4 == 0 ? 1.5 * (t % 9) : 0, 1000.0 + (t * 7) % 30});
        }
        request.months.push_back(m);
    }
    return request;
}

struct Shape {
    std::string name;
    ChartRequest request;
};

inline std::vector<Shape> AwkwardShapes() {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kHuge = 3.4e38;  // about the largest single-precision value a month file can hold
    auto month = [](std::vector<ChartDay> days, int number = 2, int year = 1992) {
        ChartRequest request;
        request.title = "Shape";
        request.barometer = true;
        request.months.push_back({number, year, std::move(days)});
        return request;
    };
    std::vector<Shape> shapes{
        {"no months", {}},
        {"a month without days", month({})},
        {"one day", month({{1, 50, 40, 0.5, 30}})},
        {"one day in mid-month", month({{15, 50, 40, 0.5, 30}})},
        {"constant values", month({{1, 50, 50, 0, 30}, {2, 50, 50, 0, 30}, {3, 50, 50, 0, 30}})},
        {"negative precipitation", month({{1, 50, 40, -3, 30}, {2, 51, 41, -0.5, 30.1}})},
        {"huge values", month({{1, kHuge, -kHuge, kHuge, kHuge}, {2, 0, 0, 0, -kHuge}, {3, -32768, 32767, 1, 0}})},
        {"largest doubles", month({{1, 1.7e308, -1.7e308, 1.7e308, -1.7e308}, {2, -1.7e308, 1.7e308, 0, 1.7e308}})},
        {"not finite", month({{1, kNaN, kInf, kNaN, -kInf}, {2, 50, kNaN, kInf, 30}, {3, kInf, -kInf, 1, kNaN}})},
        {"odd day numbers", month({{0, 50, 40, 1, 30},
                                   {32, 50, 40, 1, 30},
                                   {-5, 1, 1, 1, 1},
                                   {3, 52, 41, 0, 30},
                                   {3, 99, 99, 9, 99},
                                   {1, 49, 39, 0, 30}})},
        {"31 days in February", month({{29, 40, 30, 0, 30}, {30, 41, 31, 0, 30}, {31, 42, 32, 0, 30}}, 2, 1993)},
        {"month number out of range", month({{1, 50, 40, 0, 30}}, 13, 1992)},
    };
    ChartRequest joined = month({{1, 40, 30, 0, 30}, {10, 45, 35, 1, 29.9}}, 1);
    joined.layout = MonthLayout::Joined;
    joined.months.push_back({3, 1992, {{1, 50, 40, 0.2, 30.1}, {31, 55, 45, 0, 30}}});  // February missing
    joined.months.push_back({4, 1992, {}});
    shapes.push_back({"joined months with gaps", joined});
    ChartRequest year = month({});
    year.months.clear();
    for (int m = 1; m <= 12; ++m) {
        ChartMonth days{m, 1992, {}};
        for (int d = 1; d <= CalendarDays(m, 1992); ++d)
            days.days.push_back({d, 40.0 + m + d % 3, 30.0 + m, d % 5 * 0.1, 30});
        year.months.push_back(days);
    }
    shapes.push_back({"a year drawn apart", year});
    year.layout = MonthLayout::Joined;
    shapes.push_back({"a year joined", year});
    ChartRequest hostile = month({{1, 50, 40, 0, 30}});
    hostile.title =
        "Evil\x1b[31m town\x07 \x9b"
        "2J \xff\xfe <&> \xc0\xaf";
    shapes.push_back({"a title with control and invalid bytes", hostile});
    return shapes;
}

}  // namespace nimbrel::chart::testing
