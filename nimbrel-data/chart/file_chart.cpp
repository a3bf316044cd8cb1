#include "nimbrel-data/chart/file_chart.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "nimbrel-data/chart/cairo_pen.h"
#include "nimbrel-data/chart/chart_axes.h"
#include "nimbrel-data/chart/display_text.h"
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

class Painter : CairoPen {
public:
    Painter(cairo_t* cr, double width, double height, const ChartRequest& request)
        : CairoPen(cr, width, height),
          width_(width),
          height_(height),
          request_(request),
          timelines_(Timelines(request)),
          axes_(MakeChartAxes(timelines_, Steps(), Steps() - 1, Steps() - 1)) {}

    void Paint() {
        Colour(kBackground);
        cairo_paint(cr_);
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
                cairo_rectangle(cr_, x + swatch / 2 - 6 * u_, middle - 6 * u_, 12 * u_, 12 * u_);
                cairo_fill(cr_);
            } else {
                cairo_set_line_width(cr_, 2.5 * u_);
                cairo_move_to(cr_, x, middle);
                cairo_line_to(cr_, x + swatch, middle);
                cairo_stroke(cr_);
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
        cairo_set_line_width(cr_, 1 * u_);
        Colour(kGrid);
        for (double tick : axis.ticks) {
            double y = ValueY(plot, axis, tick);
            cairo_move_to(cr_, plot.x, y);
            cairo_line_to(cr_, plot.Right(), y);
        }
        for (const DayLabel& label : labels) {
            double x = SlotX(plot, label.slot, static_cast<int>(timeline.slots.size()));
            cairo_move_to(cr_, x, plot.y);
            cairo_line_to(cr_, x, plot.Bottom());
        }
        cairo_stroke(cr_);
        Colour(kFrame);
        cairo_rectangle(cr_, plot.x, plot.y, plot.width, plot.height);
        for (double tick : axis.ticks) {
            double y = ValueY(plot, axis, tick);
            cairo_move_to(cr_, plot.x - 4 * u_, y);
            cairo_line_to(cr_, plot.x, y);
        }
        cairo_stroke(cr_);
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
        cairo_set_line_width(cr_, 2 * u_);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);  // a day alone between gaps shows as a dot
        bool drawing = false;
        for (int i = 0; i < n; ++i) {
            const Slot& slot = timeline.slots[i];
            if (!std::isfinite(slot.*value)) {
                drawing = false;
                continue;
            }
            double x = SlotX(plot, i, n), y = ValueY(plot, axis, slot.*value);
            if (!drawing || !slot.joinsPrevious) cairo_move_to(cr_, x, y);
            cairo_line_to(cr_, x, y);
            drawing = true;
        }
        cairo_stroke(cr_);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
        if (!markers) return;
        double radius = std::clamp(plot.width / std::max(1, n) / 3, 0.8 * u_, 3.5 * u_);
        for (int i = 0; i < n; ++i) {
            if (!std::isfinite(timeline.slots[i].*value)) continue;
            double x = SlotX(plot, i, n), y = ValueY(plot, axis, timeline.slots[i].*value);
            cairo_arc(cr_, x, y, radius, 0, 2 * std::numbers::pi);
            cairo_fill(cr_);  // each marker a shape of its own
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
                cairo_rectangle(cr_, SlotX(plot, i, n) - width / 2, top, width, plot.Bottom() - top);
            }
            cairo_fill(cr_);
        }
    }

    // Day ticks under the lowest panel (each day when there is room, else the labelled ones), the labels, "Day".
    void TimeAxis(const Box& plot, const Timeline& timeline, const std::vector<DayLabel>& labels) {
        int n = static_cast<int>(timeline.slots.size());
        Colour(kFrame);
        cairo_set_line_width(cr_, 1 * u_);
        bool everyDay = n > 0 && plot.width / n >= 4 * u_;
        for (int i = 0; everyDay && i < n; ++i) {
            cairo_move_to(cr_, SlotX(plot, i, n), plot.Bottom());
            cairo_line_to(cr_, SlotX(plot, i, n), plot.Bottom() + 3 * u_);
        }
        for (const DayLabel& label : labels) {
            cairo_move_to(cr_, SlotX(plot, label.slot, n), plot.Bottom());
            cairo_line_to(cr_, SlotX(plot, label.slot, n), plot.Bottom() + 6 * u_);
        }
        cairo_stroke(cr_);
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

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string XmlEscaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// cairo draws the title's glyphs; the title also goes into the document as text, for readers and search.
void AddSvgTitle(std::string& svg, const std::string& title) {
    size_t root = svg.find("<svg");
    size_t end = root == std::string::npos ? root : svg.find('>', root);
    if (end == std::string::npos) return;
    svg.insert(end + 1, "\n<title>" + XmlEscaped(Utf8(DisplayText(title))) + "</title>");
}

// cairo numbers the surfaces it makes across the process, and names the chart's group after its number: the group
// gets one name, so that the same chart gives the same bytes however many were drawn before it.
void SteadySurfaceId(std::string& svg) {
    constexpr std::string_view kId = "<g id=\"surface";
    const size_t at = svg.find(kId);
    if (at == std::string::npos) return;
    const size_t digits = at + kId.size();
    const size_t end = svg.find_first_not_of("0123456789", digits);
    if (end != std::string::npos) svg.replace(digits, end - digits, "1");
}

std::string CairoFailure(cairo_status_t status) {
    return std::string("cannot draw with cairo: ") + cairo_status_to_string(status);
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Paints on `surface`; cairo's first failure, if any.
cairo_status_t Paint(cairo_surface_t* surface, double width, double height, const PagePainter& paint) {
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return cairo_surface_status(surface);
    Context cr(cairo_create(surface), cairo_destroy);
    paint(cr.get(), width, height);
    return cairo_status(cr.get());
}

// Paints, then finishes a vector surface, which writes out the rest of the document.
cairo_status_t PaintAndFinish(cairo_surface_t* surface, double width, double height, const PagePainter& paint) {
    cairo_status_t status = Paint(surface, width, height, paint);
    cairo_surface_finish(surface);
    return status != CAIRO_STATUS_SUCCESS ? status : cairo_surface_status(surface);
}

PagePainter ChartPainter(const ChartRequest& request) {
    return [&request](cairo_t* cr, double width, double height) { Painter(cr, width, height, request).Paint(); };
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

std::optional<ChartError> RenderDrawing(const std::string& title, const FileOptions& options, const PagePainter& paint,
                                        std::string& bytes) {
    bytes.clear();
    PixelSize size = options.format == FileFormat::Pdf ? PageOf(options.paper) : options.size;
    if (std::optional<ChartError> error = SizeProblem(size)) return error;
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    switch (options.format) {
        case FileFormat::Svg: {
            Surface surface(cairo_svg_surface_create_for_stream(AppendBytes, &bytes, size.width, size.height),
                            cairo_surface_destroy);
            cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
            status = PaintAndFinish(surface.get(), size.width, size.height, paint);
            if (status == CAIRO_STATUS_SUCCESS) {
                SteadySurfaceId(bytes);
                AddSvgTitle(bytes, title);
            }
            break;
        }
        case FileFormat::Pdf:
            return RenderPdfPage(options.paper, Orientation::Landscape, Utf8(DisplayText(title)), paint, bytes);
        case FileFormat::Png: {
            Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height),
                            cairo_surface_destroy);
            status = Paint(surface.get(), size.width, size.height, paint);
            if (status == CAIRO_STATUS_SUCCESS)
                status = cairo_surface_write_to_png_stream(surface.get(), AppendBytes, &bytes);
            break;
        }
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        bytes.clear();
        return ChartError{CairoFailure(status)};
    }
    return std::nullopt;
}

std::optional<ChartError> RenderPdfPage(Paper paper, Orientation orientation, std::string_view title,
                                        const PagePainter& paint, std::string& bytes) {
    bytes.clear();
    const PixelSize size = PageOf(paper, orientation);
    Surface surface(cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, size.width, size.height),
                    cairo_surface_destroy);
    const std::string text(title);
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, text.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "nimbrel-data");
    const cairo_status_t status = PaintAndFinish(surface.get(), size.width, size.height, paint);
    if (status == CAIRO_STATUS_SUCCESS) return std::nullopt;
    bytes.clear();
    return ChartError{CairoFailure(status)};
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
