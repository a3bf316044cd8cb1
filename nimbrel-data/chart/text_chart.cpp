#include "nimbrel-data/chart/text_chart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "nimbrel-data/chart/braille_canvas.h"
#include "nimbrel-data/chart/chart_axes.h"
#include "nimbrel-data/chart/display_text.h"
#include "nimbrel-data/chart/text_grid.h"
#include "nimbrel-data/chart/timeline.h"
#include "nimbrel-data/chart/value_axis.h"

namespace nimbrel::chart {
namespace {

constexpr int kMinColumns = 80;
constexpr int kMaxColumns = 1000;
constexpr int kMinRows = 24;
constexpr int kMaxRows = 500;
constexpr std::string_view kDayCaption = "day";  // under the gutter, beside the day labels

int Width(std::string_view utf8) { return static_cast<int>(DisplayText(utf8).size()); }

// The rows of each panel's plot (below its row with the unit).
struct PanelRows {
    int temperature = 0;
    int precipitation = 0;
    int barometer = 0;  // 0 without the barometer panel
};

PanelRows SplitRows(int plotRows, bool barometer) {
    PanelRows rows;
    if (barometer) {
        rows.temperature = std::max(2, static_cast<int>(std::lround(plotRows * 0.45)));
        rows.barometer = std::max(2, static_cast<int>(std::lround(plotRows * 0.3)));
    } else {
        rows.temperature = std::max(2, static_cast<int>(std::lround(plotRows * 0.6)));
    }
    rows.precipitation = std::max(2, plotRows - rows.temperature - rows.barometer);
    return rows;
}

// Where everything of a block stands across the grid.
struct Geometry {
    int gutter = 0;       // columns of tick labels and units, the last of them blank
    int axisColumn = 0;   // the vertical axis, right of the gutter
    int plotLeft = 0;     // first column of the plot
    int plotColumns = 0;  // one column is kept free at the right, for a label of the last day
};

Geometry MakeGeometry(int columns, const ChartAxes& axes, const ChartRequest& request) {
    int widest = Width(kDayCaption);
    for (const std::string& text : LeftAxisTexts(axes, request)) widest = std::max(widest, Width(text));
    Geometry g;
    g.gutter = std::min(widest + 1, columns / 4);
    g.axisColumn = g.gutter;
    g.plotLeft = g.axisColumn + 1;
    g.plotColumns = columns - g.plotLeft - 1;
    return g;
}

// The centre of a slot, in columns from the plot's left edge.
double SlotCentre(int slot, int slotCount, const Geometry& g) { return (slot + 0.5) * g.plotColumns / slotCount; }

// The label of the value axis, right-aligned in the gutter.
void PutGutter(TextGrid& grid, const Geometry& g, int row, std::string_view text) {
    std::u32string shown = DisplayText(text);
    if (static_cast<int>(shown.size()) > g.gutter - 1) shown.resize(std::max(0, g.gutter - 1));
    grid.PutText(g.gutter - 1 - static_cast<int>(shown.size()), row, shown);
}

// The unit row (the unit right of the axis, apart from the tick labels of the panel above, so that its lowest one
// does not read as "10 in"), then `rows` rows of the axis with a tick and its label at each row `tickRow` gives.
template <typename TickRow>
void DrawValueAxis(TextGrid& grid, const Geometry& g, int top, int rows, const ValueAxis& axis, std::string_view unit,
                   TickRow tickRow) {
    grid.PutText(g.plotLeft, top, DisplayText(unit));
    grid.Put(g.axisColumn, top, U'│');
    for (int r = 0; r < rows; ++r) grid.Put(g.axisColumn, top + 1 + r, U'│');
    int lastRow = -1;
    // From the top down, so that of two ticks on one row the upper one keeps its label.
    for (auto tick = axis.ticks.rbegin(); tick != axis.ticks.rend(); ++tick) {
        int r = tickRow(*tick);
        if (r == lastRow) continue;
        lastRow = r;
        grid.Put(g.axisColumn, top + 1 + r, U'┤');
        PutGutter(grid, g, top + 1 + r, TickLabel(axis, *tick));
    }
}

int DotRow(const ValueAxis& axis, double value, int dotRows) {
    return static_cast<int>(std::lround((1 - axis.Fraction(value)) * (dotRows - 1)));
}

// One series as lines of dots, broken where a day is missing or a month does not follow the one before.
void DrawLine(BrailleCanvas& canvas, const Timeline& timeline, const ValueAxis& axis, double Slot::*value, Ink ink,
              bool dotted) {
    int n = static_cast<int>(timeline.slots.size());
    std::vector<DotPoint> run;
    for (int i = 0; i <= n; ++i) {
        bool present = i < n && std::isfinite(timeline.slots[i].*value);
        if (!run.empty() && (!present || !timeline.slots[i].joinsPrevious)) {
            canvas.Polyline(run, ink, dotted);
            run.clear();
        }
        if (!present) continue;
        int x = static_cast<int>(std::floor((i + 0.5) * canvas.DotColumns() / n));
        run.push_back({x, DotRow(axis, timeline.slots[i].*value, canvas.DotRows())});
    }
}

struct LineSeries {
    double Slot::*value;
    Ink ink;
    bool dotted;
};

void DrawLinePanel(TextGrid& grid, const Geometry& g, int top, int rows, const Timeline& timeline,
                   const ValueAxis& axis, std::string_view unit, std::initializer_list<LineSeries> series) {
    DrawValueAxis(grid, g, top, rows, axis, unit, [&](double tick) { return DotRow(axis, tick, rows * 4) / 4; });
    if (timeline.slots.empty()) return;
    BrailleCanvas canvas(g.plotColumns, rows);
    for (const LineSeries& s : series) DrawLine(canvas, timeline, axis, s.value, s.ink, s.dotted);
    canvas.CopyTo(grid, g.plotLeft, top + 1);
}

// Eighths of a cell that a column of `value` rises to: any rain at all shows at least one.
int Eighths(const ValueAxis& axis, double value, int rows) {
    int eighths = static_cast<int>(std::lround(axis.Fraction(value) * rows * 8));
    return value > 0 ? std::max(1, eighths) : eighths;
}

// The precipitation as columns, one a day; where days outnumber the columns, a column shows the wettest of its days.
// Snow stands as shade, in whole cells (at least one), so that it is told apart from rain without colour too.
void DrawColumnPanel(TextGrid& grid, const Geometry& g, int top, int rows, const Timeline& timeline,
                     const ValueAxis& axis, std::string_view unit) {
    DrawValueAxis(grid, g, top, rows, axis, unit, [&](double tick) {
        int fromBottom = (Eighths(axis, tick, rows) + 7) / 8 - 1;
        return rows - 1 - std::clamp(fromBottom, 0, rows - 1);
    });
    int n = static_cast<int>(timeline.slots.size());
    std::vector<int> heights(g.plotColumns, 0);
    std::vector<bool> snow(g.plotColumns, false);
    // Columns seven tenths of a day wide (at least one cell), on the day's centre like the dots of the lines.
    int width = std::max(1, static_cast<int>(0.7 * g.plotColumns / std::max(1, n)));
    for (int i = 0; i < n; ++i) {
        double value = timeline.slots[i].precipitation;
        if (!std::isfinite(value)) continue;
        int first = static_cast<int>(std::floor(SlotCentre(i, n, g) - width / 2.0 + 0.5));
        for (int c = std::max(0, first); c < first + width && c < g.plotColumns; ++c) {
            const int eighths = Eighths(axis, value, rows);
            if (eighths <= heights[c]) continue;
            heights[c] = eighths;
            snow[c] = timeline.slots[i].snow;
        }
    }
    for (int c = 0; c < g.plotColumns; ++c) {
        if (snow[c]) {
            const int cells = std::max(1, (heights[c] + 4) / 8);  // to the nearest whole cell
            for (int r = 0; r < rows && r < cells; ++r) grid.Put(g.plotLeft + c, top + rows - r, U'▒', Ink::Snow);
            continue;
        }
        for (int r = 0; r < rows && heights[c] > r * 8; ++r) {
            int part = std::min(8, heights[c] - r * 8);
            grid.Put(g.plotLeft + c, top + rows - r, U'\u2580' + part, Ink::Precipitation);
        }
    }
}

void DrawTimeAxis(TextGrid& grid, const Geometry& g, int row, const Timeline& timeline) {
    grid.Put(g.axisColumn, row, U'└');
    for (int c = 0; c < g.plotColumns; ++c) grid.Put(g.plotLeft + c, row, U'─');
    PutGutter(grid, g, row + 1, kDayCaption);
    int n = static_cast<int>(timeline.slots.size());
    auto cell = [&](const DayLabel& label) { return static_cast<int>(std::floor(SlotCentre(label.slot, n, g))); };
    auto start = [&](const DayLabel& label) {
        int length = static_cast<int>(label.text.size());
        return std::clamp(cell(label) - (length - 1) / 2, 0, std::max(0, g.plotColumns + 1 - length));
    };
    auto extent = [&](const DayLabel& label) {
        return std::pair<double, double>(start(label), start(label) + static_cast<double>(label.text.size()));
    };
    for (const DayLabel& label : FittingLabels(timeline, extent, 1)) {
        grid.Put(g.plotLeft + cell(label), row, U'┬');
        grid.PutText(g.plotLeft + start(label), row + 1, DisplayText(label.text));
    }
}

void DrawLegend(TextGrid& grid, int column, int row, const ChartRequest& request) {
    auto entry = [&](std::u32string_view swatch, Ink ink, std::string_view name, std::string_view unit) {
        grid.PutText(column, row, swatch, ink);
        column += static_cast<int>(swatch.size()) + 1;
        std::u32string text = DisplayText(std::string(name) + " " + std::string(unit));
        grid.PutText(column, row, text);
        column += static_cast<int>(text.size()) + 3;
    };
    entry(U"⠒⠒", Ink::High, "High", TemperatureLabel(request.units));
    entry(U"⠂⠂", Ink::Low, "Low", TemperatureLabel(request.units));
    entry(U"▆", Ink::Precipitation, "Precipitation", PrecipitationLabel(request.units));
    if (AnySnow(request)) entry(U"▒", Ink::Snow, "Snow", PrecipitationLabel(request.units));
    if (request.barometer) entry(U"⠒⠒", Ink::Barometer, "Barometer", BarometerLabel(request.units));
}

// One month, or the months joined: its heading when it has one, the panels, the time axis. `rows` lines.
void DrawBlock(TextGrid& grid, int top, const Geometry& g, const PanelRows& rows, const ChartAxes& axes,
               const Timeline& timeline, const ChartRequest& request) {
    int row = top;
    if (!timeline.heading.empty()) grid.PutText(g.plotLeft, row++, DisplayText(timeline.heading));
    DrawLinePanel(grid, g, row, rows.temperature, timeline, axes.temperature, TemperatureLabel(request.units),
                  {{&Slot::low, Ink::Low, true}, {&Slot::high, Ink::High, false}});
    row += 1 + rows.temperature;
    DrawColumnPanel(grid, g, row, rows.precipitation, timeline, axes.precipitation, PrecipitationLabel(request.units));
    row += 1 + rows.precipitation;
    if (request.barometer) {
        DrawLinePanel(grid, g, row, rows.barometer, timeline, axes.barometer, BarometerLabel(request.units),
                      {{&Slot::barometer, Ink::Barometer, false}});
        row += 1 + rows.barometer;
    }
    DrawTimeAxis(grid, g, row, timeline);
}

}  // namespace

std::string DrawText(const ChartRequest& request, const TextOptions& options) {
    int columns = std::clamp(options.columns, kMinColumns, kMaxColumns);
    int rows = std::clamp(options.rows, kMinRows, kMaxRows);
    std::vector<Timeline> timelines = Timelines(request);
    bool headings = !timelines.front().heading.empty();
    int blockRows = rows - 2;  // under the title and the legend
    int panels = request.barometer ? 3 : 2;
    PanelRows panelRows = SplitRows(blockRows - (headings ? 1 : 0) - 2 - panels, request.barometer);
    auto steps = [](int plotRows) { return std::max(1, plotRows / 2); };  // a tick on every other row
    ChartAxes axes = MakeChartAxes(timelines, steps(panelRows.temperature), steps(panelRows.precipitation),
                                   steps(panelRows.barometer));
    Geometry g = MakeGeometry(columns, axes, request);

    TextGrid grid(columns, 2 + blockRows * static_cast<int>(timelines.size()));
    std::u32string title = DisplayText(request.title);
    if (static_cast<int>(title.size()) > columns) title.resize(columns);
    grid.PutText((columns - static_cast<int>(title.size())) / 2, 0, title);
    DrawLegend(grid, g.plotLeft, 1, request);
    for (size_t k = 0; k < timelines.size(); ++k)
        DrawBlock(grid, 2 + blockRows * static_cast<int>(k), g, panelRows, axes, timelines[k], request);
    return grid.Render(options.colour);
}

}  // namespace nimbrel::chart
