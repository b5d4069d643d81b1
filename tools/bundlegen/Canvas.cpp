/*
 * Owns a Cairo image surface and its context, scaled so that drawing uses design units while the
 * surface counts pixels.
 */
#include "tools/bundlegen/Canvas.h"

#include <cmath>
#include <stdexcept>

namespace bundlegen {

Canvas::Canvas(double width, double height, double pixelsPerUnit)
    : _width(width), _height(height), _scale(pixelsPerUnit) {
    // Rounds up so that a partly covered last pixel is kept. The small subtraction absorbs
    // floating-point noise: 100 * 1.1 comes out slightly above 110 and would otherwise give 111
    // pixels.
    int w = static_cast<int>(std::ceil(width * pixelsPerUnit - 1e-9));
    int h = static_cast<int>(std::ceil(height * pixelsPerUnit - 1e-9));
    if (w < 1 || h < 1) throw std::invalid_argument("canvas without pixels");
    _surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(_surface) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot create a surface");
    _cr = cairo_create(_surface);
    cairo_scale(_cr, pixelsPerUnit, pixelsPerUnit);
}

Canvas::~Canvas() {
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
}

cairo_surface_t* Canvas::surface() const {
    // Cairo may hold back drawing, so it is flushed before the caller reads the pixels.
    cairo_surface_flush(_surface);
    return _surface;
}

int Canvas::pixelWidth() const { return cairo_image_surface_get_width(_surface); }
int Canvas::pixelHeight() const { return cairo_image_surface_get_height(_surface); }

}  // namespace bundlegen
