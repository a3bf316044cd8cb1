#include "nimbrel-data/chart/file_chart.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "nimbrel-data/chart/cairo_pages.h"
#include "nimbrel-data/chart/chart_axes.h"
#include "nimbrel-data/chart/display_text.h"
#include "nimbrel-data/chart/pen.h"
#include "nimbrel-data/chart/svg_canvas.h"
#include "nimbrel-data/chart/timeline.h"
#include "posix/whole_file.h"

namespace nimbrel::chart {
namespace {

// Pages in points (1/72 inch).
PixelSize PageOf(Paper paper, Orientation orientation = Orientation::Landscape) {
    const PixelSize landscape = paper == Paper::A4 ? PixelSize{842, 595} : PixelSize{792, 612};
    return orientation == Orientation::Landscape ? landscape : PixelSize{landscape.height, landscape.width};
}

struct Box {
    double x = 0, y = 0, width = 0, height = 0;
    double Right() const { return x + width; }
    double Bottom() const { return y + height; }
};

// The cells of a grid of `count` panels in `area`, row by row, as near as can be to the shape of a month panel.
std::vector<Box> GridOf(const Box& area, int count) {
    constexpr double kPanelShape = 1.6;  // width to height
    int bestColumns = 1;
    double bestMiss = INFINITY;
    for (int columns = 1; columns <= count; ++columns) {
        int rows = (count + columns - 1) / columns;
        double miss = std::abs(std::log((area.width / columns) / (area.height / rows) / kPanelShape));
        if (miss < bestMiss) {
            bestMiss = miss;
            bestColumns = columns;
        }
    }
    int rows = (count + bestColumns - 1) / bestColumns;
    double w = area.width / bestColumns, h = area.height / rows;
    std::vector<Box> cells;
    for (int k = 0; k < count; ++k)
        cells.push_back({area.x + (k % bestColumns) * w, area.y + (k / bestColumns) * h, w, h});
    return cells;
}

class Painter : Pen {
public:
    Painter(Canvas& canvas, double width, double height, const ChartRequest& request)
        : Pen(canvas, width, height),
          width_(width),
          height_(height),
          request_(request),
          timelines_(Timelines(request)),
          axes_(MakeChartAxes(timelines_, Steps(), Steps() - 1, Steps() - 1)) {}

    void Paint() {
        canvas_.Paint(kBackground);
        double margin = 20 * u_;
        double y = Title(margin);
        y = Legend(y + 10 * u_);
        Box content{margin, y + 14 * u_, width_ - 2 * margin, height_ - margin - y - 14 * u_};
        axisWidth_ = AxisWidth();
        std::vector<Box> cells = GridOf(content, static_cast<int>(timelines_.size()));
        for (size_t k = 0; k < cells.size(); ++k) Cell(cells[k], timelines_[k]);
    }

private:
    // Returns the bottom of the title, which shrinks to fit the width.
    double Title(double top) {
        std::string title = Utf8(DisplayText(request_.title));
        Font(24, true);
        double room = width_ - 40 * u_;
        double w = TextWidth(title);
        double size = w > room ? 24 * room / w : 24;
        Font(size, true);
        Text(title, width_ / 2, top + size * u_, Align::Centre);
        return top + 30 * u_;
    }

    // One line of entries, centred; returns its baseline.
    double Legend(double top) {
        struct Entry {
            Rgb colour;
            bool column;
            std::string text;
        };
        auto named = [](std::string_view name, std::string_view unit) {
            return std::string(name) + " (" + std::string(unit) + ")";
        };
        std::vector<Entry> entries{{kHigh, false, named("High", TemperatureLabel(request_.units))},
                                   {kLow, false, named("Low", TemperatureLabel(request_.units))},
                                   {kPrecipitation, true, named("Precipitation", PrecipitationLabel(request_.units))}};
        if (AnySnow(request_)) entries.push_back({kSnow, true, named("Snow", PrecipitationLabel(request_.units))});
        if (request_.barometer)
            entries.push_back({kBarometer, false, named("Barometer", BarometerLabel(request_.units))});
        Font(14);
        double swatch = 26 * u_, space = 8 * u_, between = 28 * u_;
        double total = -between;
        for (const Entry& e : entries) total += swatch + space + TextWidth(e.text) + between;
        double x = (width_ - total) / 2, baseline = top + 14 * u_, middle = baseline - 5 * u_;
        for (const Entry& e : entries) {
            Colour(e.colour);
            if (e.column) {
                canvas_.Rectangle(x + swatch / 2 - 6 * u_, middle - 6 * u_, 12 * u_, 12 * u_);
                canvas_.Fill();
            } else {
                canvas_.LineWidth(2.5 * u_);
                canvas_.MoveTo(x, middle);
                canvas_.LineTo(x + swatch, middle);
                canvas_.Stroke();
            }
            x += swatch + space;
            Text(e.text, x, baseline, Align::Left);
            x += TextWidth(e.text) + between;
        }
        return baseline;
    }

    // Fewer value ticks where the months share the page.
    int Steps() const { return timelines_.size() > 4 ? 3 : 5; }

    // Room left of the panels for the widest tick label.
    double AxisWidth() {
        Font(11);
        double widest = 0;
        for (const std::string& text : LeftAxisTexts(axes_, request_)) widest = std::max(widest, TextWidth(text));
        return widest + 12 * u_;
    }

    static double SlotX(const Box& plot, int slot, int slotCount) {
        return plot.x + (slot + 0.5) * plot.width / slotCount;
    }
    static double ValueY(const Box& plot, const ValueAxis& axis, double value) {
        return plot.Bottom() - axis.Fraction(value) * plot.height;
    }

    // One month, or the months joined: its heading, the panels one above the other, the time axis under them.
    void Cell(const Box& cell, const Timeline& timeline) {
        double top = cell.y;
        double left = cell.x + axisWidth_;
        if (!timeline.heading.empty()) {
            Font(14, true);
            Text(timeline.heading, left, top + 14 * u_, Align::Left);
            top += 20 * u_;
        }
        double unitRoom = 24 * u_;  // above each panel, for its unit, clear of the tick labels of the panel above
        double timeAxis = 40 * u_;
        int panels = request_.barometer ? 3 : 2;
        double weights = request_.barometer ? 7 : 5;
        double room = std::max(0.0, cell.Bottom() - timeAxis - top - panels * unitRoom);
        double plotWidth = std::max(1.0, cell.Right() - 12 * u_ - left);
        auto next = [&](double weight) {
            Box plot{left, top + unitRoom, plotWidth, room * weight / weights};
            top = plot.Bottom();
            return plot;
        };
        std::vector<DayLabel> labels = Labels(timeline, Box{left, 0, plotWidth, 0});

        Box temperature = next(3);
        Frame(temperature, axes_.temperature, TemperatureLabel(request_.units), timeline, labels);
        Line(temperature, axes_.temperature, timeline, &Slot::high, kHigh, true);
        Line(temperature, axes_.temperature, timeline, &Slot::low, kLow, true);
        Box precipitation = next(2);
        Frame(precipitation, axes_.precipitation, PrecipitationLabel(request_.units), timeline, labels);
        Columns(precipitation, timeline);
        Box last = precipitation;
        if (request_.barometer) {
            last = next(2);
            Frame(last, axes_.barometer, BarometerLabel(request_.units), timeline, labels);
            Line(last, axes_.barometer, timeline, &Slot::barometer, kBarometer, false);
        }
        TimeAxis(last, timeline, labels);
    }

    std::vector<DayLabel> Labels(const Timeline& timeline, const Box& plot) {
        Font(11);
        int n = static_cast<int>(timeline.slots.size());
        return FittingLabels(
            timeline,
            [&](const DayLabel& label) {
                double x = SlotX(plot, label.slot, n), half = TextWidth(label.text) / 2;
                return std::pair<double, double>(x - half, x + half);
            },
            6 * u_);
    }

    // The panel's grid, frame, value ticks with their labels, and its unit above the frame's left edge, apart from
    // the column of tick labels (so that the lowest tick of the panel above does not read as "10 in").
    void Frame(const Box& plot, const ValueAxis& axis, std::string_view unit, const Timeline& timeline,
               const std::vector<DayLabel>& labels) {
        canvas_.LineWidth(1 * u_);
        Colour(kGrid);
        for (double tick : axis.ticks) {
            double y = ValueY(plot, axis, tick);
            canvas_.MoveTo(plot.x, y);
            canvas_.LineTo(plot.Right(), y);
        }
        for (const DayLabel& label : labels) {
            double x = SlotX(plot, label.slot, static_cast<int>(timeline.slots.size()));
            canvas_.MoveTo(x, plot.y);
            canvas_.LineTo(x, plot.Bottom());
        }
        canvas_.Stroke();
        Colour(kFrame);
        canvas_.Rectangle(plot.x, plot.y, plot.width, plot.height);
        for (double tick : axis.ticks) {
            double y = ValueY(plot, axis, tick);
            canvas_.MoveTo(plot.x - 4 * u_, y);
            canvas_.LineTo(plot.x, y);
        }
        canvas_.Stroke();
        Font(11);
        for (double tick : axis.ticks)
            Text(TickLabel(axis, tick), plot.x - 7 * u_, ValueY(plot, axis, tick) + 4 * u_, Align::Right);
        Text(std::string(unit), plot.x, plot.y - 7 * u_, Align::Left);
    }

    // A series as a line, broken where a day is missing or a month does not follow the one before, with a marker
    // on each day when asked.
    void Line(const Box& plot, const ValueAxis& axis, const Timeline& timeline, double Slot::*value, const Rgb& colour,
              bool markers) {
        int n = static_cast<int>(timeline.slots.size());
        Colour(colour);
        canvas_.LineWidth(2 * u_);
        canvas_.LineJoin(Join::Round);
        canvas_.LineCap(Cap::Round);  // a day alone between gaps shows as a dot
        bool drawing = false;
        for (int i = 0; i < n; ++i) {
            const Slot& slot = timeline.slots[i];
            if (!std::isfinite(slot.*value)) {
                drawing = false;
                continue;
            }
            double x = SlotX(plot, i, n), y = ValueY(plot, axis, slot.*value);
            if (!drawing || !slot.joinsPrevious) canvas_.MoveTo(x, y);
            canvas_.LineTo(x, y);
            drawing = true;
        }
        canvas_.Stroke();
        canvas_.LineCap(Cap::Butt);
        if (!markers) return;
        double radius = std::clamp(plot.width / std::max(1, n) / 3, 0.8 * u_, 3.5 * u_);
        for (int i = 0; i < n; ++i) {
            if (!std::isfinite(timeline.slots[i].*value)) continue;
            double x = SlotX(plot, i, n), y = ValueY(plot, axis, timeline.slots[i].*value);
            canvas_.Circle(x, y, radius);
            canvas_.Fill();  // each marker a shape of its own
        }
    }

    // The precipitation as columns: rain in one colour, snow in its own.
    void Columns(const Box& plot, const Timeline& timeline) {
        int n = static_cast<int>(timeline.slots.size());
        double width = plot.width / std::max(1, n) * 0.7;
        for (const bool snow : {false, true}) {
            Colour(snow ? kSnow : kPrecipitation);
            for (int i = 0; i < n; ++i) {
                double value = timeline.slots[i].precipitation;
                if (!(value > 0) || timeline.slots[i].snow != snow) continue;
                double top = std::min(ValueY(plot, axes_.precipitation, value), plot.Bottom() - 0.8 * u_);
                canvas_.Rectangle(SlotX(plot, i, n) - width / 2, top, width, plot.Bottom() - top);
            }
            canvas_.Fill();
        }
    }

    // Day ticks under the lowest panel (each day when there is room, else the labelled ones), the labels, "Day".
    void TimeAxis(const Box& plot, const Timeline& timeline, const std::vector<DayLabel>& labels) {
        int n = static_cast<int>(timeline.slots.size());
        Colour(kFrame);
        canvas_.LineWidth(1 * u_);
        bool everyDay = n > 0 && plot.width / n >= 4 * u_;
        for (int i = 0; everyDay && i < n; ++i) {
            canvas_.MoveTo(SlotX(plot, i, n), plot.Bottom());
            canvas_.LineTo(SlotX(plot, i, n), plot.Bottom() + 3 * u_);
        }
        for (const DayLabel& label : labels) {
            canvas_.MoveTo(SlotX(plot, label.slot, n), plot.Bottom());
            canvas_.LineTo(SlotX(plot, label.slot, n), plot.Bottom() + 6 * u_);
        }
        canvas_.Stroke();
        Font(11);
        for (const DayLabel& label : labels)
            Text(label.text, SlotX(plot, label.slot, n), plot.Bottom() + 18 * u_, Align::Centre);
        Text("Day", plot.x + plot.width / 2, plot.Bottom() + 33 * u_, Align::Centre);
    }

    double width_;
    double height_;
    const ChartRequest& request_;
    std::vector<Timeline> timelines_;
    ChartAxes axes_;
    double axisWidth_ = 0;
};

CanvasPainter ChartPainter(const ChartRequest& request) {
    return [&request](Canvas& canvas, double width, double height) { Painter(canvas, width, height, request).Paint(); };
}

}  // namespace

std::optional<PixelSize> ParseSize(std::string_view text) {
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    PixelSize size;
    auto whole = [](std::string_view part, int& value) {
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return !part.empty() && error == std::errc() && end == part.data() + part.size();
    };
    if (!whole(text.substr(0, x), size.width) || !whole(text.substr(x + 1), size.height)) return std::nullopt;
    return size;
}

namespace {

std::optional<ChartError> SizeProblem(PixelSize size) {
    auto allowed = [](int side) { return side >= kSmallestSide && side <= kLargestSide; };
    if (allowed(size.width) && allowed(size.height)) return std::nullopt;
    return ChartError{"size " + std::to_string(size.width) + "x" + std::to_string(size.height) + " is outside " +
                      std::to_string(kSmallestSide) + "x" + std::to_string(kSmallestSide) + " to " +
                      std::to_string(kLargestSide) + "x" + std::to_string(kLargestSide)};
}

}  // namespace

std::optional<ChartError> RenderChart(const ChartRequest& request, const FileOptions& options, std::string& bytes) {
    return RenderDrawing(request.title, options, ChartPainter(request), bytes);
}

std::optional<ChartError> RenderDrawing(const std::string& title, const FileOptions& options,
                                        const CanvasPainter& paint, std::string& bytes) {
    bytes.clear();
    PixelSize size = options.format == FileFormat::Pdf ? PageOf(options.paper) : options.size;
    if (std::optional<ChartError> error = SizeProblem(size)) return error;
    switch (options.format) {
        case FileFormat::Svg: {
            SvgCanvas canvas(size.width, size.height, Utf8(DisplayText(title)));
            paint(canvas, size.width, size.height);
            bytes = std::move(canvas).Document();
            return std::nullopt;
        }
        case FileFormat::Pdf: return CairoPagesCode().pdfDrawing(size, Utf8(DisplayText(title)), paint, bytes);
        case FileFormat::Png: return CairoPagesCode().png(size, paint, bytes);
    }
    return std::nullopt;
}

std::optional<ChartError> RenderPdfPage(Paper paper, Orientation orientation, std::string_view title,
                                        const PagePainter& paint, std::string& bytes) {
    return CairoPagesCode().pdf(PageOf(paper, orientation), title, paint, bytes);
}

std::optional<ChartError> WriteChartFile(const std::string& path, std::string_view bytes) {
    // Whole or not at all: a full disk leaves the file that was there as it was.
    if (const posix::Status written = posix::WriteWholeFile(path, bytes); !written.Ok())
        return ChartError{path + ": cannot write the chart: " + std::strerror(written.err)};
    return std::nullopt;
}

std::optional<ChartError> WriteChart(const ChartRequest& request, const FileOptions& options, const std::string& path) {
    std::string bytes;
    if (std::optional<ChartError> error = RenderChart(request, options, bytes)) return error;
    return WriteChartFile(path, bytes);
}

}  // namespace nimbrel::chart
