// Google Benchmark for the chart of nimbrel-data: a year of the log (365 days) drawn as text for a terminal and
// as files (SVG by the chart's own writer, PNG and PDF through cairo), with the output size as a counter.
#include <benchmark/benchmark.h>

#include <string>

#include "nimbrel-data/chart/file_chart.h"
#include "nimbrel-data/chart/text_chart.h"

namespace {

using namespace nimbrel::chart;

// 1993, every day logged, one panel a month or joined (argument 0: apart, 1: joined), the barometer panel with
// argument 1 of the second pair.
ChartRequest Year(const benchmark::State& state) {
    ChartRequest request;
    request.title = "Springfield, 1993";
    request.layout = state.range(0) ? MonthLayout::Joined : MonthLayout::Panels;
    request.barometer = state.range(1) != 0;
    int t = 0;
    for (int month = 1; month <= 12; ++month) {
        ChartMonth days{month, 1993, {}};
        for (int day = 1; day <= CalendarDays(month, 1993); ++day, ++t)
            days.days.push_back({day, 40.0 + t % 23 + t / 12, 25.0 + t % 17 + t / 14, t % 5 == 0 ? (t % 13) * 0.1 : 0,
                                 29.5 + (t * 7 % 100) / 100.0});
        request.months.push_back(days);
    }
    return request;
}

// Registered first, so that it alone pays for what cairo and fontconfig load on their first use, as one run of
// the command does.
void FirstPngInProcess(benchmark::State& state) {
    ChartRequest year = Year(state);
    std::string bytes;
    for (auto _ : state) benchmark::DoNotOptimize(RenderChart(year, {FileFormat::Png, {}, Paper::A4}, bytes));
}
BENCHMARK(FirstPngInProcess)->Args({1, 0})->Iterations(1)->Unit(benchmark::kMillisecond);

void Text(benchmark::State& state) {
    ChartRequest year = Year(state);
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = DrawText(year, {80, 24, true});
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(Text)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

void File(benchmark::State& state, FileFormat format) {
    ChartRequest year = Year(state);
    std::string bytes;
    for (auto _ : state) benchmark::DoNotOptimize(RenderChart(year, {format, {}, Paper::A4}, bytes));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK_CAPTURE(File, Png, FileFormat::Png)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(File, Svg, FileFormat::Svg)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(File, Pdf, FileFormat::Pdf)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
