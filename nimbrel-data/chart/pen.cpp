#include "nimbrel-data/chart/pen.h"

namespace nimbrel::chart {

void Pen::Font(double size, bool bold) {
    cairo_select_font_face(cr_, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size * u_);
}

double Pen::TextWidth(const std::string& utf8) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, utf8.c_str(), &extents);
    return extents.x_advance;
}

void Pen::Text(const std::string& utf8, double x, double baseline, Align align, const Rgb& colour) {
    double w = align == Align::Left ? 0 : TextWidth(utf8);
    cairo_move_to(cr_, align == Align::Left ? x : align == Align::Centre ? x - w / 2 : x - w, baseline);
    Colour(colour);
    cairo_show_text(cr_, utf8.c_str());
    cairo_new_path(cr_);
}

}  // namespace nimbrel::chart
