#pragma once
#include <cairo.h>

namespace bundlegen {

// A transparent ARGB image to draw on, addressed in design units (y downwards, origin at
// the top-left). `pixelsPerUnit` fixes the resolution: the pixel size is the design size
// times it, rounded to whole pixels, and the design rectangle always spans every pixel.
class Canvas {
public:
    Canvas(double width, double height, double pixelsPerUnit);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return _cr; }
    // Flushed surface, owned by the canvas.
    cairo_surface_t* surface() const;
    double width() const { return _width; }
    double height() const { return _height; }
    int pixelWidth() const;
    int pixelHeight() const;

private:
    double _width;
    double _height;
    cairo_surface_t* _surface = nullptr;
    cairo_t* _cr = nullptr;
};

}  // namespace bundlegen
