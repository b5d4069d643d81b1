/*
 * Wraps a cairo context in shape builders and fill operations. Shapes only add to the context's
 * current path, and nothing shows until a fill or stroke uses it, so several shapes can share one
 * paint. Gradient calls build a pattern, which one helper sets, paints with and releases. The
 * plain operations leave an empty path behind, while the preserving ones keep it for a further
 * pass. Colour, line settings and transform live in the context, so they are shared with code that
 * uses cairo directly.
 */
#include "tools/bundlegen/kit/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/bundlegen/kit/FontFace.h"

namespace bundlegen {

void Painter::rotate(double degrees) { cairo_rotate(_cr, degrees * std::numbers::pi / 180.0); }

void Painter::rect(double x, double y, double w, double h) { cairo_rectangle(_cr, x, y, w, h); }

void Painter::roundedRect(double x, double y, double w, double h, double radius) {
    // Limited to half the shorter side so opposite corners cannot overlap: a 10 by 4 box asked for
    // radius 5 gets 2.
    double r = std::min({radius, w / 2, h / 2});
    const double pi = std::numbers::pi;
    // Without it cairo would draw a line from the current point to the first arc. The straight
    // sides come from cairo joining successive arcs.
    cairo_new_sub_path(_cr);
    cairo_arc(_cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(_cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(_cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(_cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(_cr);
}

void Painter::ellipse(double cx, double cy, double rx, double ry) {
    // Scaling by zero would leave the context in an error state, after which it draws nothing
    // more.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(_cr);
    cairo_translate(_cr, cx, cy);
    cairo_scale(_cr, rx, ry);
    cairo_new_sub_path(_cr);
    cairo_arc(_cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(_cr);
    // Restored before any stroke, so the line width is not stretched by rx and ry.
    cairo_restore(_cr);
}

void Painter::capsule(Point a, Point b, double width) {
    double r = width / 2;
    // When a and b coincide this is 0, and the two half circles form a full disc.
    double angle = std::atan2(b.y - a.y, b.x - a.x);
    const double half = std::numbers::pi / 2;
    cairo_new_sub_path(_cr);
    // The half circle beyond b, then the one beyond a; cairo's joining line and the close make the
    // two long sides.
    cairo_arc(_cr, b.x, b.y, r, angle - half, angle + half);
    cairo_arc(_cr, a.x, a.y, r, angle + half, angle + 3 * half);
    cairo_close_path(_cr);
}

void Painter::polygon(const std::vector<Point>& points) {
    if (points.empty()) return;
    cairo_move_to(_cr, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(_cr, points[i].x, points[i].y);
    cairo_close_path(_cr);
}

void Painter::smooth(const std::vector<Point>& p, bool closed) {
    size_t n = p.size();
    if (n < 2) return;
    // Neighbours beyond the ends wrap round on a closed curve; on an open one the end point stands
    // in for the missing one.
    auto at = [&](long i) -> const Point& {
        if (closed)
            return p[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))];
        return p[static_cast<size_t>(std::clamp<long>(i, 0, static_cast<long>(n) - 1))];
    };
    cairo_move_to(_cr, p[0].x, p[0].y);
    size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        // Signed, because the first segment asks for index -1.
        long k = static_cast<long>(i);
        const Point& p0 = at(k - 1);
        const Point& p1 = at(k);
        const Point& p2 = at(k + 1);
        const Point& p3 = at(k + 2);
        // The tangent at a point is half the step between its neighbours, and a Bézier handle is a
        // third of the tangent, hence the 6. For points 6 units apart on a line the handle is 12 /
        // 6 = 2, a third of the segment.
        cairo_curve_to(_cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                       p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    if (closed) cairo_close_path(_cr);
}

void Painter::text(const FontFace& face, const char* utf8, double size, double cx, double baseline) {
    // Keeps the font change local; the text outline stays in the path after the restore.
    cairo_save(_cr);
    face.select(_cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(_cr, utf8, &extents);
    // Centres the advance width, not the inked shape, so side bearings count.
    cairo_move_to(_cr, cx - extents.x_advance / 2, baseline);
    cairo_text_path(_cr, utf8);
    cairo_restore(_cr);
}

void Painter::_source(const Color& c) { cairo_set_source_rgba(_cr, c.r, c.g, c.b, c.a); }

void Painter::fill(const Color& c) {
    _source(c);
    cairo_fill(_cr);
}

void Painter::fillPreserve(const Color& c) {
    _source(c);
    cairo_fill_preserve(_cr);
}

// The caller owns the returned pattern; _fillPattern releases it.
cairo_pattern_t* Painter::_linear(Point from, Point to, const Stops& stops) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
    for (const auto& [offset, c] : stops) cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
    return pattern;
}

cairo_pattern_t* Painter::_radial(Point centre, double r0, double r1, const Stops& stops) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(centre.x, centre.y, r0, centre.x, centre.y, r1);
    for (const auto& [offset, c] : stops) cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
    return pattern;
}

void Painter::_fillPattern(cairo_pattern_t* pattern, bool preserve) {
    // The gradient is tied to the transform in force here, so its coordinates are in the same
    // units as the path calls.
    cairo_set_source(_cr, pattern);
    if (preserve)
        cairo_fill_preserve(_cr);
    else
        cairo_fill(_cr);
    // The context holds its own reference, so this gives up only ours.
    cairo_pattern_destroy(pattern);
}

void Painter::fillLinear(Point from, Point to, const Stops& stops) { _fillPattern(_linear(from, to, stops), false); }

void Painter::fillLinearPreserve(Point from, Point to, const Stops& stops) {
    _fillPattern(_linear(from, to, stops), true);
}

void Painter::fillRadial(Point centre, double r0, double r1, const Stops& stops) {
    _fillPattern(_radial(centre, r0, r1, stops), false);
}

void Painter::fillRadialPreserve(Point centre, double r0, double r1, const Stops& stops) {
    _fillPattern(_radial(centre, r0, r1, stops), true);
}

void Painter::strokePreserve(const Color& c, double width) {
    _source(c);
    cairo_set_line_width(_cr, width);
    cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(_cr);
}

void Painter::stroke(const Color& c, double width) {
    strokePreserve(c, width);
    // Drops the path that the preserving stroke kept, so it cannot leak into the next shape.
    cairo_new_path(_cr);
}

void Painter::fillOutlined(const Color& fillColor, const Color& line, double width) {
    // The line goes on second because it is centred on the edge: half its width covers the fill.
    fillPreserve(fillColor);
    stroke(line, width);
}

void Painter::glow(double cx, double cy, double r, const Color& c) {
    circle(cx, cy, r);
    // The outer stop keeps the colour and drops only alpha, so the rim does not tint towards
    // black. A colour with alpha 0.8 has 0.36 left at 45% of the radius. Any path still pending
    // when glow is called is filled along with the circle.
    fillRadial({cx, cy}, 0, r, {{0.0, c}, {0.45, c.withAlpha(c.a * 0.45)}, {1.0, c.withAlpha(0)}});
}

}  // namespace bundlegen
