#pragma once
// What the charts are drawn on, whatever the file: a page in its own units (an SVG's or a PNG's pixels, a PDF's
// points), y downwards. A path of lines, rectangles and circles is stroked or filled in the colour, line width,
// dashes, caps and joins set last; text is set in a sans-serif font. cairo_canvas.h draws with cairo (PNG, PDF);
// svg_canvas.h writes the same drawing as SVG elements.
#include <span>
#include <string_view>

namespace nimbrel::chart {

struct Rgb {
    double r, g, b;  // 0 to 1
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
enum class Cap { Butt, Round };    // the ends of a line; with Round a line of one point shows as a dot
enum class Join { Miter, Round };  // where two segments of a line meet

class Canvas {
public:
    virtual ~Canvas() = default;

    // The whole page in `colour`.
    virtual void Paint(const Rgb& colour) = 0;

    // What the strokes, fills and texts after it are drawn with.
    virtual void Colour(const Rgb& colour) = 0;
    virtual void LineWidth(double width) = 0;
    virtual void Dashes(std::span<const double> onOff) = 0;  // lengths on, off, on, ...; none: a solid line
    virtual void LineCap(Cap cap) = 0;
    virtual void LineJoin(Join join) = 0;

    // The path: lines from point to point, and shapes of their own.
    virtual void MoveTo(double x, double y) = 0;
    virtual void LineTo(double x, double y) = 0;
    virtual void Rectangle(double x, double y, double width, double height) = 0;
    virtual void Circle(double x, double y, double radius) = 0;
    // Draws the path's lines, or fills its shapes, then begins a new path.
    virtual void Stroke() = 0;
    virtual void Fill() = 0;

    // The sans-serif of `size` units, bold or not, for the texts after it.
    virtual void Font(double size, bool bold) = 0;
    // How far `utf8` advances in the font.
    virtual double TextWidth(std::string_view utf8) = 0;
    // `utf8` (valid UTF-8, no control characters) with its baseline through (x, y), starting, centred or ending at
    // `x`; `upward`: turned a quarter left about (x, y), read from the bottom up.
    virtual void Text(std::string_view utf8, double x, double y, Align align, bool upward = false) = 0;
};

}  // namespace nimbrel::chart
