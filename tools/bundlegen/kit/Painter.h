#pragma once
#include <cairo.h>

#include <utility>
#include <vector>

#include "tools/bundlegen/kit/Color.h"
#include "tools/bundlegen/kit/Point.h"

namespace bundlegen {

class FontFace;

// A gradient stop: offset 0..1 along the gradient and its colour.
using Stops = std::vector<std::pair<double, Color>>;

// The drawing kit shared by all art: builds paths and fills them in the house style
// (flat colour, soft gradients, thin darker outlines). Path operations add to the
// current path; fill and stroke operations consume it unless they say otherwise.
class Painter {
public:
    explicit Painter(cairo_t* cr) : _cr(cr) {}

    cairo_t* cr() const { return _cr; }

    void save() { cairo_save(_cr); }
    void restore() { cairo_restore(_cr); }
    void translate(double x, double y) { cairo_translate(_cr, x, y); }
    // Degrees, clockwise on the picture (y points down).
    void rotate(double degrees);
    void scale(double sx, double sy) { cairo_scale(_cr, sx, sy); }

    void rect(double x, double y, double w, double h);
    void roundedRect(double x, double y, double w, double h, double radius);
    void ellipse(double cx, double cy, double rx, double ry);
    void circle(double cx, double cy, double r) { ellipse(cx, cy, r, r); }
    // A stadium from a to b, `width` across: limbs, poles, stripes.
    void capsule(Point a, Point b, double width);
    void polygon(const std::vector<Point>& points);
    // A smooth curve through every point (Catmull-Rom turned into Béziers).
    void smooth(const std::vector<Point>& points, bool closed);
    // Outline of a text in the given face, its baseline centred on (cx, baseline).
    void text(const FontFace& face, const char* utf8, double size, double cx, double baseline);

    void fill(const Color& c);
    void fillPreserve(const Color& c);
    void fillLinear(Point from, Point to, const Stops& stops);
    void fillLinearPreserve(Point from, Point to, const Stops& stops);
    void fillRadial(Point centre, double r0, double r1, const Stops& stops);
    void fillRadialPreserve(Point centre, double r0, double r1, const Stops& stops);
    void stroke(const Color& c, double width);
    void strokePreserve(const Color& c, double width);
    // Fill, then the house outline on top (round joins).
    void fillOutlined(const Color& fillColor, const Color& line, double width);
    // A soft round glow: the colour at the centre fading to nothing at radius r.
    void glow(double cx, double cy, double r, const Color& c);

private:
    void _source(const Color& c);
    cairo_pattern_t* _linear(Point from, Point to, const Stops& stops);
    cairo_pattern_t* _radial(Point centre, double r0, double r1, const Stops& stops);
    void _fillPattern(cairo_pattern_t* pattern, bool preserve);

    cairo_t* _cr;
};

}  // namespace bundlegen
