#pragma once
// Drawing with cairo as every chart of the log draws: its colours, its one font at a size in the layout's unit, and
// text placed by its left, its centre or its right. A painter of a chart is a Pen over the page's cairo context.
#include <cairo.h>

#include <string>

namespace nimbrel::chart {

struct Rgb {
    double r, g, b;
};
inline constexpr Rgb kBackground{1, 1, 1};
inline constexpr Rgb kText{0.13, 0.13, 0.13};
inline constexpr Rgb kFrame{0.60, 0.60, 0.60};
inline constexpr Rgb kGrid{0.89, 0.89, 0.89};
inline constexpr Rgb kHigh{0.80, 0.16, 0.16};
inline constexpr Rgb kLow{0.16, 0.36, 0.78};
inline constexpr Rgb kPrecipitation{0.45, 0.68, 0.92};
inline constexpr Rgb kSnow{0.36, 0.78, 0.74};
inline constexpr Rgb kBarometer{0.42, 0.30, 0.62};

enum class Align { Left, Centre, Right };

class Pen {
protected:
    // `unit` is the layout's unit in cairo's: a 1200 x 800 page has 800 of them up and down.
    Pen(cairo_t* cr, double unit) : cr_(cr), u_(unit) {}

    void Colour(const Rgb& c) { cairo_set_source_rgb(cr_, c.r, c.g, c.b); }
    // The charts' sans-serif font, `size` units high.
    void Font(double size, bool bold = false);
    double TextWidth(const std::string& utf8);
    // `utf8` (valid UTF-8, as DisplayText makes it) on `baseline`, its left, centre or right at `x`.
    void Text(const std::string& utf8, double x, double baseline, Align align, const Rgb& colour = kText);

    cairo_t* cr_;
    double u_;
};

}  // namespace nimbrel::chart
