#pragma once
// The chart as a file: SVG, PNG or PDF. The title, a legend naming the series with their units, the high and low
// temperatures as lines with a round marker on each day, the precipitation as columns (snow in a colour of its
// own), the barometer as a third panel on request; value axes with ticks and units, a time axis with day ticks.
// Several months drawn apart share the page as a grid of panels, all on one scale. One drawing for every format,
// on a canvas (canvas.h): SVG written element by element, PNG and PDF with cairo.
#include <cairo.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "nimbrel-data/chart/canvas.h"
#include "nimbrel-data/chart/chart.h"

namespace nimbrel::chart {

enum class FileFormat { Svg, Png, Pdf };
enum class Paper { A4, Letter };  // PDF pages: a chart's landscape
enum class Orientation { Landscape, Portrait };

struct PixelSize {
    int width = 1200;
    int height = 800;
};
inline constexpr int kSmallestSide = 100;
inline constexpr int kLargestSide = 8000;

struct FileOptions {
    FileFormat format = FileFormat::Svg;
    PixelSize size;           // SVG and PNG: each side kSmallestSide to kLargestSide
    Paper paper = Paper::A4;  // PDF
};

// "1200x800" as a size; nothing for text of another form. Whether the size is allowed is checked when drawing.
std::optional<PixelSize> ParseSize(std::string_view text);
// "a4" or "letter", in any case; nothing for another name.

struct ChartError {
    std::string message;  // one line, for the caller to show
};

// Draws the chart into `bytes` (replacing what they held); the same request gives the same bytes. On failure (a size out of range, cairo failing) says
// why and leaves `bytes` empty.
[[nodiscard]] std::optional<ChartError> RenderChart(const ChartRequest& request, const FileOptions& options,
                                                    std::string& bytes);
// The chart's PDF path for a page of another kind (a month's record sheet): `paint` draws on a page of `paper` in
// points, with cairo, and the document's title is `title` (UTF-8). On failure (cairo failing) says why and leaves
// `bytes` empty.
using PagePainter = std::function<void(cairo_t* cr, double width, double height)>;
[[nodiscard]] std::optional<ChartError> RenderPdfPage(Paper paper, Orientation orientation, std::string_view title,
                                                      const PagePainter& paint, std::string& bytes);
// Any drawing of a landscape page, painted by `paint` on a canvas of the page's size, into `bytes` as RenderChart
// draws the chart: SVG written by the chart's own writer (svg_canvas.h), PNG or a PDF page of the paper with cairo;
// `title` (UTF-8) goes into the document. The same drawing gives the same bytes.
using CanvasPainter = std::function<void(Canvas& canvas, double width, double height)>;
[[nodiscard]] std::optional<ChartError> RenderDrawing(const std::string& title, const FileOptions& options,
                                                      const CanvasPainter& paint, std::string& bytes);

// Writes the chart's `bytes` to `path`, replacing the file whole (posix::WriteWholeFile): on failure the file that
// was there is left as it was, and the message says why, naming the file.
[[nodiscard]] std::optional<ChartError> WriteChartFile(const std::string& path, std::string_view bytes);
// Draws the chart and writes it to `path` with WriteChartFile.
[[nodiscard]] std::optional<ChartError> WriteChart(const ChartRequest& request, const FileOptions& options,
                                                   const std::string& path);

}  // namespace nimbrel::chart
