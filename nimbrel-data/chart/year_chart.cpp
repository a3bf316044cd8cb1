#include "nimbrel-data/chart/year_chart.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "nimbrel-data/chart/cairo_pen.h"
#include "nimbrel-data/chart/display_text.h"
#include "nimbrel-data/chart/value_axis.h"

namespace nimbrel::chart {
namespace {

constexpr Rgb kNormal{0.25, 0.25, 0.25};

struct Plot {
    double x, y, width, height;
    double Bottom() const { return y + height; }
};

std::vector<double> ValuesOf(const std::array<MonthAgainstNormal, 12>& months) {
    std::vector<double> values;
    for (const MonthAgainstNormal& m : months) {
        if (m.value) values.push_back(*m.value);
        if (m.normal) values.push_back(*m.normal);
    }
    return values;
}

class YearPainter : CairoPen {
public:
    YearPainter(cairo_t* cr, double width, double height, const YearChartRequest& request)
        : CairoPen(cr, width, height),
          width_(width),
          height_(height),
          request_(request),
          temperature_(MakeValueAxis(ValuesOf(request.mean), 5, false)),
          precipitation_(MakeValueAxis(ValuesOf(request.precipitation), 4, true)) {}

    void Paint() {
        Colour(kBackground);
        cairo_paint(cr_);
        const double margin = 20 * u_;
        Font(24, true);
        const std::string title = Utf8(DisplayText(request_.title));
        const double w = TextWidth(title), room = width_ - 2 * margin;
        Font(w > room ? 24 * room / w : 24, true);
        Text(title, width_ / 2, margin + 24 * u_, Align::Centre);
        const double legend = margin + 60 * u_;
        Legend(legend);
        Font(13);
        double left = 0;
        for (const ValueAxis* axis : {&temperature_, &precipitation_})
            for (double tick : axis->ticks) left = std::max(left, TextWidth(TickLabel(*axis, tick)));
        left += margin + 14 * u_;
        const double top = legend + 34 * u_, bottom = height_ - margin - 30 * u_, gap = 44 * u_;
        const double plotWidth = width_ - margin - left;
        const double room2 = std::max(0.0, bottom - top - gap);
        const Plot temperature{left, top, plotWidth, room2 * 0.6};
        const Plot precipitation{left, temperature.Bottom() + gap, plotWidth, room2 * 0.4};
        Frame(temperature, temperature_, TemperatureLabel(request_.units));
        Frame(precipitation, precipitation_, PrecipitationLabel(request_.units));
        Columns(precipitation);
        Line(temperature, request_.mean, &MonthAgainstNormal::normal, kNormal, true);
        Line(temperature, request_.mean, &MonthAgainstNormal::value, kHigh, false);
        Font(13);
        for (int m = 0; m < 12; ++m)
            Text(std::string(MonthAbbreviation(m + 1)), SlotX(precipitation, m), precipitation.Bottom() + 20 * u_,
                 Align::Centre);
    }

private:
    static double SlotX(const Plot& plot, int month) { return plot.x + (month + 0.5) * plot.width / 12; }
    static double ValueY(const Plot& plot, const ValueAxis& axis, double value) {
        return plot.Bottom() - axis.Fraction(value) * plot.height;
    }

    void Legend(double baseline) {
        struct Entry {
            Rgb colour;
            int kind;  // 0 a line, 1 a dashed line, 2 a column, 3 a bar
            std::string text;
        };
        const std::string t(TemperatureLabel(request_.units)), p(PrecipitationLabel(request_.units));
        const Entry entries[] = {{kHigh, 0, "Mean (" + t + ")"},
                                 {kNormal, 1, "Normal mean"},
                                 {kPrecipitation, 2, "Precipitation (" + p + ")"},
                                 {kNormal, 3, "Normal precipitation"}};
        Font(14);
        const double swatch = 26 * u_, space = 8 * u_, between = 26 * u_, middle = baseline - 5 * u_;
        double total = -between;
        for (const Entry& e : entries) total += swatch + space + TextWidth(e.text) + between;
        double x = (width_ - total) / 2;
        for (const Entry& e : entries) {
            Colour(e.colour);
            if (e.kind == 2) {
                cairo_rectangle(cr_, x + swatch / 2 - 6 * u_, middle - 6 * u_, 12 * u_, 12 * u_);
                cairo_fill(cr_);
            } else {
                cairo_set_line_width(cr_, (e.kind == 3 ? 3 : 2.5) * u_);
                Dashed(e.kind == 1);
                cairo_move_to(cr_, x, middle);
                cairo_line_to(cr_, x + swatch, middle);
                cairo_stroke(cr_);
                Dashed(false);
            }
            x += swatch + space;
            Text(e.text, x, baseline, Align::Left);
            x += TextWidth(e.text) + between;
        }
    }

    void Dashed(bool dashed) {
        const double dash[] = {6 * u_, 4 * u_};
        cairo_set_dash(cr_, dash, dashed ? 2 : 0, 0);
    }

    void Frame(const Plot& plot, const ValueAxis& axis, std::string_view unit) {
        cairo_set_line_width(cr_, 1 * u_);
        Colour(kGrid);
        for (double tick : axis.ticks) {
            cairo_move_to(cr_, plot.x, ValueY(plot, axis, tick));
            cairo_line_to(cr_, plot.x + plot.width, ValueY(plot, axis, tick));
        }
        cairo_stroke(cr_);
        Colour(kFrame);
        cairo_rectangle(cr_, plot.x, plot.y, plot.width, plot.height);
        cairo_stroke(cr_);
        Font(13);
        for (double tick : axis.ticks)
            Text(TickLabel(axis, tick), plot.x - 7 * u_, ValueY(plot, axis, tick) + 4 * u_, Align::Right);
        Text(std::string(unit), plot.x - 7 * u_, plot.y - 10 * u_, Align::Right);
    }

    // One series of the temperature panel, broken where a month has no value, with a marker on each month.
    void Line(const Plot& plot, const std::array<MonthAgainstNormal, 12>& months,
              std::optional<double> MonthAgainstNormal::*value, const Rgb& colour, bool dashed) {
        Colour(colour);
        cairo_set_line_width(cr_, 2 * u_);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        Dashed(dashed);
        bool drawing = false;
        for (int m = 0; m < 12; ++m) {
            const std::optional<double>& v = months[static_cast<size_t>(m)].*value;
            if (!v || !std::isfinite(*v)) {
                drawing = false;
                continue;
            }
            const double x = SlotX(plot, m), y = ValueY(plot, temperature_, *v);
            if (!drawing) cairo_move_to(cr_, x, y);
            cairo_line_to(cr_, x, y);
            drawing = true;
        }
        cairo_stroke(cr_);
        Dashed(false);
        for (int m = 0; m < 12; ++m) {
            const std::optional<double>& v = months[static_cast<size_t>(m)].*value;
            if (!v || !std::isfinite(*v)) continue;
            cairo_arc(cr_, SlotX(plot, m), ValueY(plot, temperature_, *v), (dashed ? 3 : 4) * u_, 0,
                      2 * std::numbers::pi);
            cairo_fill(cr_);
        }
    }

    void Columns(const Plot& plot) {
        const double width = plot.width / 12 * 0.6;
        Colour(kPrecipitation);
        for (int m = 0; m < 12; ++m) {
            const std::optional<double>& v = request_.precipitation[static_cast<size_t>(m)].value;
            if (!v || !(*v > 0)) continue;
            const double top = ValueY(plot, precipitation_, *v);
            cairo_rectangle(cr_, SlotX(plot, m) - width / 2, top, width, plot.Bottom() - top);
        }
        cairo_fill(cr_);
        Colour(kNormal);
        cairo_set_line_width(cr_, 3 * u_);
        for (int m = 0; m < 12; ++m) {
            const std::optional<double>& v = request_.precipitation[static_cast<size_t>(m)].normal;
            if (!v || !std::isfinite(*v)) continue;
            const double y = ValueY(plot, precipitation_, *v);
            cairo_move_to(cr_, SlotX(plot, m) - width / 2 - 4 * u_, y);
            cairo_line_to(cr_, SlotX(plot, m) + width / 2 + 4 * u_, y);
        }
        cairo_stroke(cr_);
    }

    double width_;
    double height_;
    const YearChartRequest& request_;
    ValueAxis temperature_;
    ValueAxis precipitation_;
};

}  // namespace

std::optional<ChartError> RenderYearChart(const YearChartRequest& request, PixelSize size, std::string& bytes) {
    return RenderDrawing(
        request.title, {FileFormat::Svg, size, Paper::A4},
        [&request](cairo_t* cr, double width, double height) { YearPainter(cr, width, height, request).Paint(); },
        bytes);
}

}  // namespace nimbrel::chart
