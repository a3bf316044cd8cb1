#include "nimbrel-data/chart/cairo_canvas.h"

#include <numbers>
#include <string>

namespace nimbrel::chart {

void CairoCanvas::Paint(const Rgb& colour) {
    Colour(colour);
    cairo_paint(cr_);
}

void CairoCanvas::Colour(const Rgb& colour) { cairo_set_source_rgb(cr_, colour.r, colour.g, colour.b); }

void CairoCanvas::LineWidth(double width) { cairo_set_line_width(cr_, width); }

void CairoCanvas::Dashes(std::span<const double> onOff) {
    cairo_set_dash(cr_, onOff.data(), static_cast<int>(onOff.size()), 0);
}

void CairoCanvas::LineCap(Cap cap) {
    cairo_set_line_cap(cr_, cap == Cap::Round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
}

void CairoCanvas::LineJoin(Join join) {
    cairo_set_line_join(cr_, join == Join::Round ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
}

void CairoCanvas::MoveTo(double x, double y) { cairo_move_to(cr_, x, y); }

void CairoCanvas::LineTo(double x, double y) { cairo_line_to(cr_, x, y); }

void CairoCanvas::Rectangle(double x, double y, double width, double height) {
    cairo_rectangle(cr_, x, y, width, height);
}

void CairoCanvas::Circle(double x, double y, double radius) {
    cairo_new_sub_path(cr_);  // no line from the point before
    cairo_arc(cr_, x, y, radius, 0, 2 * std::numbers::pi);
    cairo_close_path(cr_);
}

void CairoCanvas::Stroke() { cairo_stroke(cr_); }

void CairoCanvas::Fill() { cairo_fill(cr_); }

void CairoCanvas::Font(double size, bool bold) {
    cairo_select_font_face(cr_, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
}

double CairoCanvas::TextWidth(std::string_view utf8) {
    const std::string text(utf8);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, text.c_str(), &extents);
    return extents.x_advance;
}

void CairoCanvas::Text(std::string_view utf8, double x, double y, Align align, bool upward) {
    const double width = align == Align::Left ? 0 : TextWidth(utf8);
    const double start = align == Align::Left ? 0 : align == Align::Centre ? -width / 2 : -width;
    const std::string text(utf8);
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    if (upward) cairo_rotate(cr_, -std::numbers::pi / 2);
    cairo_move_to(cr_, start, 0);
    cairo_show_text(cr_, text.c_str());
    cairo_restore(cr_);
    cairo_new_path(cr_);
}

}  // namespace nimbrel::chart
