#include "tools/bundlegen/kit/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace bundlegen {

Canvas::Canvas(double width, double height, double pixelsPerUnit) : _width(width), _height(height) {
    if (!(width > 0 && height > 0 && pixelsPerUnit > 0)) throw std::invalid_argument("canvas without pixels");
    int w = std::max(1, static_cast<int>(std::lround(width * pixelsPerUnit)));
    int h = std::max(1, static_cast<int>(std::lround(height * pixelsPerUnit)));
    _surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(_surface) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot create a surface");
    _cr = cairo_create(_surface);
    // Each axis scaled on its own so the design rectangle covers the pixels exactly: a strip's
    // last column must be as full as its first, or tiles laid edge to edge show a seam.
    cairo_scale(_cr, w / width, h / height);
}

Canvas::~Canvas() {
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
}

cairo_surface_t* Canvas::surface() const {
    cairo_surface_flush(_surface);
    return _surface;
}

int Canvas::pixelWidth() const { return cairo_image_surface_get_width(_surface); }
int Canvas::pixelHeight() const { return cairo_image_surface_get_height(_surface); }

}  // namespace bundlegen
