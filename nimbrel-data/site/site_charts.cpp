#include "nimbrel-data/site/site_charts.h"

#include <optional>

#include "nimbrel-data/chart/file_chart.h"
#include "nimbrel-data/chart/year_chart.h"
#include "nimbrel-data/charting/chart_title.h"
#include "nimbrel-data/charting/chart_units.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/logbook/backup_set.h"
#include "posix/in_parallel.h"
#include "values/version.h"

namespace nimbrel::companion::site {

namespace {

// The SVG with its stamp after the XML declaration.
DrawnChart WithStamp(std::optional<chart::ChartError> error, std::string svg, const std::string& stamp) {
    if (error) return {"", error->message};
    const size_t line = svg.find('\n');
    svg.insert(line == std::string::npos ? 0 : line + 1, stamp);
    return {std::move(svg), ""};
}

DrawnChart Draw(const ChartToDraw& chart) {
    std::string svg;
    const chart::PixelSize size{kChartSize.width, kChartSize.height};
    const std::optional<chart::ChartError> error =
        chart.year ? chart::RenderYearChart(*chart.year, size, svg)
                   : chart::RenderChart(*chart.month, {chart::FileFormat::Svg, size, chart::Paper::A4}, svg);
    return WithStamp(error, std::move(svg), ChartStamp(chart));
}

std::string Stamp(const std::string& drawn) {
    return "<!-- drawn by nimbrel-data " + std::string(values::kVersionText) + " from " + Sha256(drawn) + " -->\n";
}

// The units in a stamp: "000" American, "111" metric, for the temperature, the precipitation and the barometer.
std::string Units(values::UnitSystem units) { return std::string(3, units == values::UnitSystem::Metric ? '1' : '0'); }

std::string Maybe(const std::optional<double>& value) { return value ? Shortest(*value) : "-"; }

}  // namespace

std::string ChartStamp(const chart::ChartRequest& request) {
    std::string drawn = std::to_string(kChartSize.width) + "x" + std::to_string(kChartSize.height) + " " +
                        Units(request.units) + (request.barometer ? "b" : "") +
                        (request.layout == chart::MonthLayout::Joined ? "j" : "") + "\n" + request.title + "\n";
    for (const chart::ChartMonth& month : request.months) {
        drawn += std::to_string(month.year) + "-" + std::to_string(month.month) + "\n";
        for (const chart::ChartDay& day : month.days)
            drawn += std::to_string(day.day) + " " + Shortest(day.high) + " " + Shortest(day.low) + " " +
                     Shortest(day.precipitation) + " " + Shortest(day.barometer) + "\n";
    }
    return Stamp(drawn);
}

std::string ChartStamp(const chart::YearChartRequest& request) {
    std::string drawn = "year " + std::to_string(kChartSize.width) + "x" + std::to_string(kChartSize.height) + " " +
                        Units(request.units) + "\n" + request.title + "\n";
    for (size_t m = 0; m < 12; ++m)
        drawn += Maybe(request.mean[m].value) + " " + Maybe(request.mean[m].normal) + " " +
                 Maybe(request.precipitation[m].value) + " " + Maybe(request.precipitation[m].normal) + "\n";
    return Stamp(drawn);
}

std::string ChartStamp(const ChartToDraw& chart) {
    return chart.year ? ChartStamp(*chart.year) : ChartStamp(*chart.month);
}

bool Stamped(std::string_view svg, std::string_view stamp) {
    const size_t line = svg.find('\n');
    return line != std::string_view::npos && svg.substr(line + 1, stamp.size()) == stamp;
}

chart::ChartRequest MonthChart(const climate::MonthDays& month, values::UnitSystem units, std::string_view city) {
    chart::ChartRequest request;
    request.units = units;
    chart::ChartMonth drawn{month.month, month.year, {}};
    for (const climate::Day& day : month.days)
        drawn.days.push_back({day.day, day.high, day.low, day.precipitation, day.barometer});
    request.months.push_back(std::move(drawn));
    request.title = ChartTitle(city, request.months);
    return request;
}

std::vector<DrawnChart> DrawCharts(const std::vector<ChartToDraw>& requests) {
    std::vector<DrawnChart> drawn(requests.size());
    posix::InParallel(requests.size(), [&](size_t i) { drawn[i] = Draw(requests[i]); });
    return drawn;
}

}  // namespace nimbrel::companion::site
