#pragma once
// The charts' canvas drawn with cairo, for PNG and PDF: each call is cairo's own, the text in cairo's toy font
// "sans-serif" (what fontconfig gives for it) and measured by it.
#include <cairo.h>

#include "nimbrel-data/chart/canvas.h"

namespace nimbrel::chart {

class CairoCanvas final : public Canvas {
public:
    explicit CairoCanvas(cairo_t* cr) : cr_(cr) {}

    void Paint(const Rgb& colour) override;
    void Colour(const Rgb& colour) override;
    void LineWidth(double width) override;
    void Dashes(std::span<const double> onOff) override;
    void LineCap(Cap cap) override;
    void LineJoin(Join join) override;
    void MoveTo(double x, double y) override;
    void LineTo(double x, double y) override;
    void Rectangle(double x, double y, double width, double height) override;
    void Circle(double x, double y, double radius) override;
    void Stroke() override;
    void Fill() override;
    void Font(double size, bool bold) override;
    double TextWidth(std::string_view utf8) override;
    void Text(std::string_view utf8, double x, double y, Align align, bool upward) override;

private:
    cairo_t* cr_;
};

}  // namespace nimbrel::chart
