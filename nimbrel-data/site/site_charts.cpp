#include "nimbrel-data/site/site_charts.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

#include "nimbrel-data/chart/chart_title.h"
#include "nimbrel-data/chart/chart_units.h"
#include "nimbrel-data/chart/file_chart.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/logbook/backup_set.h"
#include "values/version.h"

namespace nimbrel::companion::site {

namespace {

constexpr unsigned kMostThreads = 16;

DrawnChart Draw(const chart::ChartRequest& request) {
    DrawnChart drawn;
    const chart::FileOptions options{chart::FileFormat::Svg, {kChartSize.width, kChartSize.height}, chart::Paper::A4};
    if (const std::optional<chart::ChartError> error = chart::RenderChart(request, options, drawn.svg)) {
        drawn.problem = error->message;
        return drawn;
    }
    const size_t line = drawn.svg.find('\n');  // after the XML declaration
    drawn.svg.insert(line == std::string::npos ? 0 : line + 1, ChartStamp(request));
    return drawn;
}

}  // namespace

std::string ChartStamp(const chart::ChartRequest& request) {
    std::string drawn = std::to_string(kChartSize.width) + "x" + std::to_string(kChartSize.height) + " " +
                        std::to_string(static_cast<int>(request.units.temperature)) +
                        std::to_string(static_cast<int>(request.units.precipitation)) +
                        std::to_string(static_cast<int>(request.units.barometer)) + (request.barometer ? "b" : "") +
                        (request.layout == chart::MonthLayout::Joined ? "j" : "") + "\n" + request.title + "\n";
    for (const chart::ChartMonth& month : request.months) {
        drawn += std::to_string(month.year) + "-" + std::to_string(month.month) + "\n";
        for (const chart::ChartDay& day : month.days)
            drawn += std::to_string(day.day) + " " + Shortest(day.high) + " " + Shortest(day.low) + " " +
                     Shortest(day.precipitation) + " " + Shortest(day.barometer) + "\n";
    }
    return "<!-- drawn by nimbrel-data " + std::string(values::kVersionText) + " from " + Sha256(drawn) + " -->\n";
}

bool Stamped(std::string_view svg, std::string_view stamp) {
    const size_t line = svg.find('\n');
    return line != std::string_view::npos && svg.substr(line + 1, stamp.size()) == stamp;
}

namespace {

}  // namespace

chart::ChartRequest MonthChart(const LogMonth& month, const chart::Units& units, std::string_view city) {
    chart::ChartRequest request;
    request.units = units;
    chart::ChartMonth drawn{month.file.month, month.file.year, {}};
    for (size_t n = 0; n < month.days.size(); ++n)
        drawn.days.push_back(ChartDayOf(month.days[n], static_cast<int>(n + 1), units));
    request.months.push_back(std::move(drawn));
    request.title = ChartTitle(city, request.months);
    return request;
}

std::vector<DrawnChart> DrawCharts(const std::vector<chart::ChartRequest>& requests) {
    std::vector<DrawnChart> drawn(requests.size());
    if (requests.empty()) return drawn;
    // The first on this thread, so that cairo and fontconfig load their fonts once, before the others start.
    drawn[0] = Draw(requests[0]);
    std::atomic<size_t> next{1};
    auto work = [&] {
        for (size_t i = next++; i < requests.size(); i = next++) drawn[i] = Draw(requests[i]);
    };
    const unsigned threads =
        std::min<size_t>({std::max(1u, std::thread::hardware_concurrency()), kMostThreads, requests.size() - 1});
    {
        std::vector<std::jthread> pool;  // joined at the end of this block, before `drawn` is handed back
        for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
    }
    return drawn;
}

}  // namespace nimbrel::companion::site
