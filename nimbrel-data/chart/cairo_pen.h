#pragma once
// What the charts drawn with cairo share: the colours of the page (background, text, frame, grid) and a pen that
// writes text and picks colours and fonts in the layout's unit, `u`: one 800th of the page's shorter side, so that
// a chart looks the same at every size.
#include <cairo.h>

#include <algorithm>
#include <string>

namespace nimbrel::chart {

struct Rgb {
    double r, g, b;
};
inline constexpr Rgb kBackground{1, 1, 1};
inline constexpr Rgb kText{0.13, 0.13, 0.13};
inline constexpr Rgb kFrame{0.60, 0.60, 0.60};
inline constexpr Rgb kGrid{0.89, 0.89, 0.89};
// The series of the log's charts.
inline constexpr Rgb kHigh{0.80, 0.16, 0.16};
inline constexpr Rgb kLow{0.16, 0.36, 0.78};
inline constexpr Rgb kPrecipitation{0.45, 0.68, 0.92};
inline constexpr Rgb kSnow{0.36, 0.78, 0.74};
inline constexpr Rgb kBarometer{0.42, 0.30, 0.62};

enum class Align { Left, Centre, Right };

class CairoPen {
public:
    CairoPen(cairo_t* cr, double width, double height) : cr_(cr), u_(std::min(width, height) / 800) {}

protected:
    void Colour(const Rgb& c) { cairo_set_source_rgb(cr_, c.r, c.g, c.b); }
    // Sans-serif of `size` units.
    void Font(double size, bool bold = false) {
        cairo_select_font_face(cr_, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr_, size * u_);
    }
    double TextWidth(const std::string& utf8) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr_, utf8.c_str(), &extents);
        return extents.x_advance;
    }
    // `utf8` (valid UTF-8, no control characters) on `baseline`, starting, centred or ending at `x`.
    void Text(const std::string& utf8, double x, double baseline, Align align, const Rgb& colour = kText) {
        const double w = align == Align::Left ? 0 : TextWidth(utf8);
        cairo_move_to(cr_, align == Align::Left ? x : align == Align::Centre ? x - w / 2 : x - w, baseline);
        Colour(colour);
        cairo_show_text(cr_, utf8.c_str());
        cairo_new_path(cr_);
    }

    cairo_t* cr_;
    double u_;
};

}  // namespace nimbrel::chart
