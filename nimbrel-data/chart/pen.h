#pragma once
// What the charts' painters share: a canvas, and the layout's unit `u`, one 800th of the page's shorter side, so
// that a chart looks the same at every size; fonts are picked and text written in it.
#include <algorithm>
#include <string>

#include "nimbrel-data/chart/canvas.h"

namespace nimbrel::chart {

class Pen {
public:
    Pen(Canvas& canvas, double width, double height) : canvas_(canvas), u_(std::min(width, height) / 800) {}

protected:
    void Colour(const Rgb& c) { canvas_.Colour(c); }
    // Sans-serif of `size` units.
    void Font(double size, bool bold = false) { canvas_.Font(size * u_, bold); }
    double TextWidth(const std::string& utf8) { return canvas_.TextWidth(utf8); }
    // `utf8` (valid UTF-8, no control characters) on `baseline`, starting, centred or ending at `x`.
    void Text(const std::string& utf8, double x, double baseline, Align align, const Rgb& colour = kText) {
        canvas_.Colour(colour);
        canvas_.Text(utf8, x, baseline, align);
    }

    Canvas& canvas_;
    double u_;
};

}  // namespace nimbrel::chart
