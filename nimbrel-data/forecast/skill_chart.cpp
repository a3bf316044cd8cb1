#include "nimbrel-data/forecast/skill_chart.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "nimbrel-data/chart/display_text.h"
#include "nimbrel-data/chart/text_grid.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/forecast/score_format.h"
#include "values/civil_date.h"

namespace nimbrel::companion {

namespace {

using chart::Ink;
using chart::TextGrid;

// Columns of a row: the month, then the bars, then the figure. A tick stands at the left edge of its column; the
// five ticks are ten columns apart, and a bar is drawn in halves of a column: 80 from the first tick to the last.
constexpr int kBarLeft = 9;
constexpr int kTickApart = 10;
constexpr int kBarHalves = 2 * 4 * kTickApart;
constexpr int kFigureRight = kBarLeft + 4 * kTickApart + 8;  // the figure beside the bars ends here
constexpr int kChartColumns = kFigureRight + 1;

struct Scale {
    std::string_view heading;
    std::string_view ticks[5];
};
constexpr Scale kHeidke{"Heidke skill score against climatology by month (0: no better, 1: perfect)",
                        {"-1", "-0.5", "0", "0.5", "1"}};
constexpr Scale kHitRate{"Precipitation hit rate (POD) by month: hits / (hits + misses)",
                         {"0", "0.25", "0.5", "0.75", "1"}};

void PutAscii(TextGrid& grid, int column, int row, std::string_view text, Ink ink = Ink::Plain) {
    grid.PutText(column, row, chart::DisplayText(text), ink);
}

// The heading, the tick labels (each centred on its tick) and the axis line; returns the row after them.
int DrawScale(TextGrid& grid, int row, const Scale& scale) {
    PutAscii(grid, 0, row, scale.heading);
    for (int i = 0; i < 5; ++i) {
        const int at = kBarLeft + i * kTickApart;
        PutAscii(grid, at - static_cast<int>(scale.ticks[i].size()) / 2, row + 1, scale.ticks[i]);
        grid.Put(at, row + 2, i == 0 ? U'├' : i == 4 ? U'┤' : U'┼');
        if (i < 4)
            for (int c = 1; c < kTickApart; ++c) grid.Put(at + c, row + 2, U'─');
    }
    return row + 3;
}

// A bar of `halves` half columns from `from`, to the right or to the left; its last half a half block.
void DrawBar(TextGrid& grid, int row, int from, int halves, bool rightwards, Ink ink) {
    const int step = rightwards ? 1 : -1;
    for (int i = 0; i < halves / 2; ++i) grid.Put(from + step * i, row, U'█', ink);
    if (halves % 2 == 1) grid.Put(from + step * (halves / 2), row, rightwards ? U'▌' : U'▐', ink);
}

void DrawFigure(TextGrid& grid, int row, std::optional<double> value) {
    const std::string figure = Shown(value);
    PutAscii(grid, kFigureRight + 1 - static_cast<int>(figure.size()), row, figure);
}

// The halves of a bar for `share` of the halves `most`; a share above 1 is drawn as 1.
int Halves(double share, int most) { return static_cast<int>(std::clamp<long>(std::lround(share * most), 0, most)); }

}  // namespace

std::string SkillChart(const std::vector<MonthScore>& months, bool colour) {
    if (months.empty()) return "";
    const int monthRows = static_cast<int>(months.size());
    const int columns =
        static_cast<int>(std::max({size_t{kChartColumns}, kHeidke.heading.size(), kHitRate.heading.size()}));
    TextGrid grid(columns, 2 * (3 + monthRows) + 1);
    const int zero = kBarLeft + 2 * kTickApart;

    int row = DrawScale(grid, 0, kHeidke);
    for (const MonthScore& m : months) {
        PutAscii(grid, 0, row, values::IsoMonth({m.year, m.month, 1}));
        grid.Put(zero, row, U'│');
        const std::optional<double> score = m.precipitation.climatology.score;
        if (score && *score > 0) DrawBar(grid, row, zero + 1, Halves(*score, kBarHalves / 2), true, Ink::Better);
        if (score && *score < 0) {
            DrawBar(grid, row, zero - 1, Halves(-*score, kBarHalves / 2), false, Ink::Worse);
            if (*score < -1) grid.Put(kBarLeft - 1, row, U'◀', Ink::Worse);
        }
        DrawFigure(grid, row++, score);
    }

    row = DrawScale(grid, row + 1, kHitRate);
    for (const MonthScore& m : months) {
        PutAscii(grid, 0, row, values::IsoMonth({m.year, m.month, 1}));
        const std::optional<double> pod = m.precipitation.pod;
        if (pod) DrawBar(grid, row, kBarLeft, Halves(*pod, kBarHalves), true, Ink::Precipitation);
        DrawFigure(grid, row++, pod);
    }
    return grid.Render(colour);
}

}  // namespace nimbrel::companion
