#pragma once
// PNG and PDF drawn with cairo, which the chart's files (file_chart.h) take from here: in the command from the module
// "cairo" (nimbrel-data/modules/), loaded at the first PNG or PDF, so that every other start loads neither cairo nor
// its fonts; in the tests and in the modules, the code linked in (cairo_pages_linked.cpp).
#include <optional>
#include <string>
#include <string_view>

#include "nimbrel-data/chart/file_chart.h"

namespace nimbrel::chart {

struct CairoPages {
    // The drawing `paint` as a PNG of `size` pixels, into `bytes`.
    std::optional<ChartError> (*png)(PixelSize size, const CanvasPainter& paint, std::string& bytes);
    // A PDF of one page of `page` points, titled `title` (UTF-8), painted by `paint` with cairo or on a canvas.
    std::optional<ChartError> (*pdf)(PixelSize page, std::string_view title, const PagePainter& paint,
                                     std::string& bytes);
    std::optional<ChartError> (*pdfDrawing)(PixelSize page, std::string_view title, const CanvasPainter& paint,
                                            std::string& bytes);
};

// The table; throws (a std::runtime_error of one line) when its module cannot be loaded.
const CairoPages& CairoPagesCode();

}  // namespace nimbrel::chart
