#include "nimbrel-data/chart/reliability_chart.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "nimbrel-data/chart/display_text.h"
#include "nimbrel-data/chart/pen.h"
#include "nimbrel-data/chart/text_grid.h"

namespace nimbrel::chart {
namespace {

constexpr std::string_view kYCaption = "observed frequency";
constexpr std::string_view kXCaption = "stated chance";
constexpr std::string_view kTicks[] = {"0", "0.2", "0.4", "0.6", "0.8", "1"};

std::optional<double> Frequency(const ReliabilityPoint& p) {
    return p.forecasts > 0 ? std::optional<double>(static_cast<double>(p.wet) / p.forecasts) : std::nullopt;
}

std::string Figure(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// ---- Text ----

void Put(TextGrid& grid, int column, int row, std::string_view text, Ink ink = Ink::Plain) {
    grid.PutText(column, row, DisplayText(text), ink);
}

}  // namespace

std::string DrawReliabilityText(const ReliabilityRequest& request, const TextOptions& options) {
    const int columns = std::clamp(options.columns, 80, 1000);
    const int rows = std::clamp(options.rows, 24, 500);
    TextGrid grid(columns, rows);
    for (const auto& [text, row] : {std::pair{&request.title, 0}, {&request.note, 1}}) {
        std::u32string shown = DisplayText(*text);
        if (static_cast<int>(shown.size()) > columns) shown.resize(static_cast<size_t>(columns));
        grid.PutText(0, row, shown);
    }
    Put(grid, 0, 2, kYCaption);

    // The plot: ticks every fifth of the way, a square as a terminal's cells go (two columns a row).
    const int gutter = 5;  // "0.8 ┤"
    const int top = 3, bottom = rows - 5;
    const int plotRows = bottom - top + 1;
    const int plotColumns = std::min(columns - gutter - 12, 2 * (plotRows - 1) + 1);
    const auto column = [&](double x) { return gutter + static_cast<int>(std::lround(x * (plotColumns - 1))); };
    const auto row = [&](double y) { return bottom - static_cast<int>(std::lround(y * (plotRows - 1))); };

    for (int r = top; r <= bottom; ++r) grid.Put(gutter - 1, r, U'│');
    for (int c = gutter; c < gutter + plotColumns; ++c) grid.Put(c, bottom + 1, U'─');
    grid.Put(gutter - 1, bottom + 1, U'└');
    for (int i = 0; i <= 5; ++i) {
        const double at = i / 5.0;
        const std::string label = i == 5 ? "1.0" : i == 0 ? "0.0" : std::string(kTicks[i]);
        Put(grid, 0, row(at), label);
        grid.Put(gutter - 1, row(at), i == 0 ? U'├' : U'┤');
        grid.Put(column(at), bottom + 1, U'┴');
        Put(grid, column(at) - static_cast<int>(kTicks[i].size()) / 2, bottom + 2, kTicks[i]);
    }
    grid.Put(gutter - 1, bottom + 1, U'└');
    Put(grid, gutter + plotColumns + 2, bottom + 2, kXCaption);

    // The diagonal of perfect reliability, the climatology under the points, the points over both.
    for (int c = 0; c < plotColumns; ++c) {
        const double x = static_cast<double>(c) / (plotColumns - 1);
        grid.Put(gutter + c, row(x), U'·');
    }
    if (request.climatology) {
        const int r = row(std::clamp(*request.climatology, 0.0, 1.0));
        for (int c = gutter; c < gutter + plotColumns; ++c)
            if (grid.At(c, r) == U' ') grid.Put(c, r, U'┄', Ink::Precipitation);
    }
    for (const ReliabilityPoint& p : request.points) {
        const std::optional<double> frequency = Frequency(p);
        if (!frequency) continue;
        const int c = column(std::clamp(p.probability, 0.0, 1.0)), r = row(*frequency);
        grid.Put(c, r, U'●', Ink::High);
        Put(grid, c + 1, r, " " + std::to_string(p.forecasts) + " ");
    }

    std::string legend = "· perfect reliability  ● a chance stated (forecasts)";
    if (request.climatology) legend += "  ┄ climatology " + Figure(*request.climatology);
    Put(grid, 0, rows - 1, legend);
    return grid.Render(options.colour);
}

namespace {

// ---- Files ----

constexpr Rgb kPoint{0.80, 0.16, 0.16};
constexpr Rgb kClimatology{0.16, 0.36, 0.78};

class Painter : Pen {
public:
    Painter(Canvas& canvas, double width, double height, const ReliabilityRequest& request)
        : Pen(canvas, width, height), width_(width), height_(height), request_(request) {}

    void Paint() {
        canvas_.Paint(kBackground);
        const std::string title = Utf8(DisplayText(request_.title));
        Font(24, true);
        const double room = width_ - 40 * u_;
        const double size = std::min(24.0, 24 * room / std::max(1.0, TextWidth(title)));
        Font(size, true);
        Text(title, width_ / 2, 20 * u_ + size * u_, Align::Centre);
        Font(14);
        Text(Utf8(DisplayText(request_.note)), width_ / 2, 66 * u_, Align::Centre);

        // A square plot below the title, with room for the labels left and below and the legend at the foot.
        const double top = 90 * u_, foot = 90 * u_, left = 90 * u_;
        const double side = std::max(10 * u_, std::min(width_ - left - 40 * u_, height_ - top - foot));
        const double x0 = left + std::max(0.0, (width_ - left - 40 * u_ - side) / 2), y0 = top;
        const auto X = [&](double v) { return x0 + v * side; };
        const auto Y = [&](double v) { return y0 + (1 - v) * side; };

        canvas_.LineWidth(1 * u_);
        Colour(kGrid);
        for (int i = 1; i < 10; ++i) {
            canvas_.MoveTo(X(i / 10.0), Y(0));
            canvas_.LineTo(X(i / 10.0), Y(1));
            canvas_.MoveTo(X(0), Y(i / 10.0));
            canvas_.LineTo(X(1), Y(i / 10.0));
        }
        canvas_.Stroke();
        Colour(kFrame);
        canvas_.Rectangle(X(0), Y(1), side, side);
        canvas_.Stroke();
        Font(13);
        for (int i = 0; i <= 5; ++i) {
            const double v = i / 5.0;
            Text(std::string(kTicks[i]), X(v), Y(0) + 20 * u_, Align::Centre);
            Text(std::string(kTicks[i]), X(0) - 8 * u_, Y(v) + 5 * u_, Align::Right);
        }
        Font(14);
        Text("stated chance of precipitation", X(0.5), Y(0) + 44 * u_, Align::Centre);
        Colour(kText);
        canvas_.Text(kYCaption, X(0) - 48 * u_, Y(0.5), Align::Centre, true);

        // The diagonal, dashed; the climatology, dotted; the points, their area as their forecasts.
        canvas_.LineWidth(1.5 * u_);
        Colour(kFrame);
        const std::vector<double> dashes = Dashes(), dots = Dots();
        canvas_.Dashes(dashes);
        canvas_.MoveTo(X(0), Y(0));
        canvas_.LineTo(X(1), Y(1));
        canvas_.Stroke();
        if (request_.climatology) {
            Colour(kClimatology);
            canvas_.Dashes(dots);
            canvas_.MoveTo(X(0), Y(std::clamp(*request_.climatology, 0.0, 1.0)));
            canvas_.LineTo(X(1), Y(std::clamp(*request_.climatology, 0.0, 1.0)));
            canvas_.Stroke();
        }
        canvas_.Dashes({});
        int most = 1;
        for (const ReliabilityPoint& p : request_.points) most = std::max(most, p.forecasts);
        Font(13);
        for (const ReliabilityPoint& p : request_.points) {
            const std::optional<double> frequency = Frequency(p);
            if (!frequency) continue;
            const double x = X(std::clamp(p.probability, 0.0, 1.0)), y = Y(*frequency);
            const double radius = (4 + 14 * std::sqrt(static_cast<double>(p.forecasts) / most)) * u_;
            Colour(kPoint);
            canvas_.Circle(x, y, radius);
            canvas_.Fill();
            Text(std::to_string(p.forecasts), x + radius + 4 * u_, y + 5 * u_, Align::Left);
        }

        Legend(Y(0) + 76 * u_);
    }

private:
    // The diagonal's dashes and the climatology's dots.
    std::vector<double> Dashes() const { return {8 * u_, 6 * u_}; }
    std::vector<double> Dots() const { return {2 * u_, 4 * u_}; }

    void Legend(double baseline) {
        struct Entry {
            Rgb colour;
            bool point;
            std::vector<double> dashes;
            std::string text;
        };
        std::vector<Entry> entries = {{kFrame, false, Dashes(), "perfect reliability"},
                                      {kPoint, true, {}, "a chance stated (forecasts)"}};
        if (request_.climatology)
            entries.push_back({kClimatology, false, Dots(), "climatology " + Figure(*request_.climatology)});
        Font(14);
        const double swatch = 26 * u_, space = 8 * u_, between = 28 * u_;
        double total = -between;
        for (const Entry& e : entries) total += swatch + space + TextWidth(e.text) + between;
        double x = (width_ - total) / 2;
        const double middle = baseline - 5 * u_;
        for (const Entry& e : entries) {
            Colour(e.colour);
            if (e.point) {
                canvas_.Circle(x + swatch / 2, middle, 6 * u_);
                canvas_.Fill();
            } else {
                canvas_.LineWidth(2 * u_);
                canvas_.Dashes(e.dashes);
                canvas_.MoveTo(x, middle);
                canvas_.LineTo(x + swatch, middle);
                canvas_.Stroke();
                canvas_.Dashes({});
            }
            x += swatch + space;
            Text(e.text, x, baseline, Align::Left);
            x += TextWidth(e.text) + between;
        }
    }

    double width_;
    double height_;
    const ReliabilityRequest& request_;
};

}  // namespace

std::optional<ChartError> RenderReliability(const ReliabilityRequest& request, const FileOptions& options,
                                            std::string& bytes) {
    return RenderDrawing(
        request.title, options,
        [&request](Canvas& canvas, double width, double height) { Painter(canvas, width, height, request).Paint(); },
        bytes);
}

}  // namespace nimbrel::chart
