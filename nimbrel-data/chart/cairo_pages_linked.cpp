// PNG and PDF drawn with cairo: the code linked in (cairo_pages.h).
#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>

#include "nimbrel-data/chart/cairo_canvas.h"
#include "nimbrel-data/chart/cairo_pages.h"

namespace nimbrel::chart {

namespace {

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string CairoFailure(cairo_status_t status) {
    return std::string("cannot draw with cairo: ") + cairo_status_to_string(status);
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Paints on `surface`; cairo's first failure, if any.
cairo_status_t Paint(cairo_surface_t* surface, double width, double height, const PagePainter& paint) {
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return cairo_surface_status(surface);
    Context cr(cairo_create(surface), cairo_destroy);
    paint(cr.get(), width, height);
    return cairo_status(cr.get());
}

// Paints, then finishes a vector surface, which writes out the rest of the document.
cairo_status_t PaintAndFinish(cairo_surface_t* surface, double width, double height, const PagePainter& paint) {
    cairo_status_t status = Paint(surface, width, height, paint);
    cairo_surface_finish(surface);
    return status != CAIRO_STATUS_SUCCESS ? status : cairo_surface_status(surface);
}

// The drawing painted with cairo.
PagePainter WithCairo(const CanvasPainter& paint) {
    return [&paint](cairo_t* cr, double width, double height) {
        CairoCanvas canvas(cr);
        paint(canvas, width, height);
    };
}

std::optional<ChartError> Png(PixelSize size, const CanvasPainter& paint, std::string& bytes) {
    bytes.clear();
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height), cairo_surface_destroy);
    cairo_status_t status = Paint(surface.get(), size.width, size.height, WithCairo(paint));
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png_stream(surface.get(), AppendBytes, &bytes);
    if (status == CAIRO_STATUS_SUCCESS) return std::nullopt;
    bytes.clear();
    return ChartError{CairoFailure(status)};
}

std::optional<ChartError> Pdf(PixelSize page, std::string_view title, const PagePainter& paint, std::string& bytes) {
    bytes.clear();
    Surface surface(cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, page.width, page.height),
                    cairo_surface_destroy);
    const std::string text(title);
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, text.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "nimbrel-data");
    const cairo_status_t status = PaintAndFinish(surface.get(), page.width, page.height, paint);
    if (status == CAIRO_STATUS_SUCCESS) return std::nullopt;
    bytes.clear();
    return ChartError{CairoFailure(status)};
}

std::optional<ChartError> PdfDrawing(PixelSize page, std::string_view title, const CanvasPainter& paint,
                                     std::string& bytes) {
    return Pdf(page, title, WithCairo(paint), bytes);
}

}  // namespace

const CairoPages& CairoPagesCode() {
    static constexpr CairoPages code{&Png, &Pdf, &PdfDrawing};
    return code;
}

}  // namespace nimbrel::chart
