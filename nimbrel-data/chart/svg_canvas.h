#pragma once
// The charts' canvas as an SVG document, written element by element without cairo: a path as a <path> (a circle
// alone as a <circle>), a text as a <text> in DejaVu Sans or its kin, measured by text_metrics.h, so that no glyph
// is drawn as outlines. Elements one after another in the same style share a <g> that carries it. The document has
// its title as a <title> for readers and search, and no ids at all; the same drawing gives the same bytes.
//
//     SvgCanvas canvas(1000, 560, "Millbrook, May 2024");
//     paint(canvas, 1000, 560);
//     std::string svg = std::move(canvas).Document();
#include <string>
#include <string_view>
#include <vector>

#include "nimbrel-data/chart/canvas.h"

namespace nimbrel::chart {

class SvgCanvas final : public Canvas {
public:
    // A page of `width` x `height` pixels; `title` as it is to be shown (valid UTF-8, no control characters).
    SvgCanvas(int width, int height, std::string_view title);

    void Paint(const Rgb& colour) override;
    void Colour(const Rgb& colour) override;
    void LineWidth(double width) override { lineWidth_ = width; }
    void Dashes(std::span<const double> onOff) override { dashes_.assign(onOff.begin(), onOff.end()); }
    void LineCap(Cap cap) override { cap_ = cap; }
    void LineJoin(Join join) override { join_ = join; }
    void MoveTo(double x, double y) override;
    void LineTo(double x, double y) override;
    void Rectangle(double x, double y, double width, double height) override;
    void Circle(double x, double y, double radius) override;
    void Stroke() override;
    void Fill() override;
    void Font(double size, bool bold) override;
    double TextWidth(std::string_view utf8) override;
    void Text(std::string_view utf8, double x, double y, Align align, bool upward) override;

    // The document, closed.
    std::string Document() &&;

private:
    // Begins the element `name` drawn in `style` (presentation attributes, each after a blank): its attributes and
    // its end follow.
    void Open(std::string_view name, const std::string& style);
    void EndRun();
    void Draw(bool filled);
    void AddCircleToPath();

    std::string out_;
    // The style of the elements written last, one after another, and how many: the first has it on itself, where
    // it begins at `firstAt_` and its style at `firstStyleAt_`; from two on it moves to a <g> around them.
    std::string runStyle_;
    int run_ = 0;
    size_t firstAt_ = 0, firstStyleAt_ = 0;
    std::string style_;  // the style of the element being begun

    std::string colour_ = "#000000";
    double lineWidth_ = 2;
    std::vector<double> dashes_;
    Cap cap_ = Cap::Butt;
    Join join_ = Join::Miter;
    double fontSize_ = 10;
    bool bold_ = false;

    std::string path_;     // the path's data, but for a circle last added
    int shapes_ = 0;       // what the path holds: pieces moved to and shapes
    bool circle_ = false;  // a circle was added last, not yet in `path_`
    double circleX_ = 0, circleY_ = 0, radius_ = 0;
};

}  // namespace nimbrel::chart
