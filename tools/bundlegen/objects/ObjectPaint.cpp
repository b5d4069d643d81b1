/*
 * Paints small shared effects and shapes, for the most part centred on the painter's origin. The
 * larger ones are built from the smaller: twinkle and spark lay a star and a bright dot over a
 * glow. Sizes follow from the radius or the box passed in, so a caller only has to make its
 * picture big enough.
 */
#include "tools/bundlegen/objects/ObjectPaint.h"

#include <cmath>
#include <numbers>

#include "tools/bundlegen/kit/Rng.h"

namespace bundlegen {

Color ObjectPaint::ink(const Color& fill) { return fill.shade(-0.58).withAlpha(1); }

// Expects the caller to have set the path already; the fill keeps it so that the outline can
// follow the same shape.
void ObjectPaint::shaded(Painter& p, Point from, Point to, const Color& base, double line, double light) {
    p.fillLinearPreserve(from, to, {{0, base.shade(light)}, {0.55, base}, {1, base.shade(-light)}});
    p.stroke(ink(base), line);
}

// Only sets the path, leaving the fill to the caller. Corners alternate between the two radii, and
// the quarter turn taken off makes the first tip point up, as y runs downwards here.
void ObjectPaint::star(Painter& p, Point c, double outer, double inner, int points, double degrees) {
    std::vector<Point> path;
    const double start = degrees * std::numbers::pi / 180 - std::numbers::pi / 2;
    for (int i = 0; i < points * 2; ++i) {
        double a = start + std::numbers::pi * i / points;
        double r = i % 2 ? inner : outer;
        path.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    p.polygon(path);
}

void ObjectPaint::twinkle(Painter& p, double r, const Color& tint) {
    glow(p, r, tint.withAlpha(0.55));
    star(p, {0, 0}, r * 0.95, r * 0.16, 4);
    p.fill(tint.mix(Color{1, 1, 1, 1}, 0.6));
    p.circle(0, 0, r * 0.16);
    p.fill(Color{1, 1, 1, 1});
}

void ObjectPaint::glow(Painter& p, double r, const Color& c) { p.glow(0, 0, r, c); }

// Nine puffs stand round an ellipse and a larger one fills the middle. Taking each puff's radius
// off the half width and half height keeps it inside the box: at 260 by 120 the radii run from 24
// to 33.6.
void ObjectPaint::cloud(Painter& p, double w, double h, const Color& c, uint64_t seed) {
    Rng rng(seed);
    struct Puff {
        double x, y, r;
    };
    std::vector<Puff> puffs;
    for (int i = 0; i < 9; ++i) {
        double a = 2 * std::numbers::pi * i / 9 + rng.uniform(-0.2, 0.2);
        double r = std::min(w, h) * rng.uniform(0.2, 0.28);
        puffs.push_back({std::cos(a) * (w / 2 - r), std::sin(a) * (h / 2 - r), r});
    }
    puffs.push_back({0, 0, std::min(w, h) * 0.32});
    for (const Puff& q : puffs) {
        p.circle(q.x, q.y, q.r);
        p.fillRadial({q.x - q.r * 0.35, q.y - q.r * 0.4}, 0, q.r * 1.2, {{0, c.shade(0.3)}, {1, c.shade(-0.12)}});
    }
}

void ObjectPaint::bubble(Painter& p, double r) {
    p.circle(0, 0, r);
    p.fillRadial({0, 0}, r * 0.3, r,
                 {{0, Color{1, 1, 1, 0.12}}, {0.85, Color{0.85, 0.95, 1, 0.35}}, {1, Color{1, 1, 1, 0.9}}});
    p.circle(0, 0, r * 0.97);
    p.stroke(Color::hex("#9CC9E8").withAlpha(0.9), r * 0.08);
    p.ellipse(-r * 0.38, -r * 0.4, r * 0.22, r * 0.14);
    p.fill(Color{1, 1, 1, 0.95});
}

void ObjectPaint::spark(Painter& p, double r) {
    glow(p, r, Color::hex("#FFD166").withAlpha(0.8));
    star(p, {0, 0}, r * 0.9, r * 0.28, 5, 12);
    p.fill(Color::hex("#FFF3B0"));
    p.circle(0, 0, r * 0.22);
    p.fill(Color{1, 1, 1, 1});
}

// The colour peaks halfway through the band: a radius of 50 and a width of 10 give clear up to
// 0.8, full at 0.9 and clear again at the rim. A width above the radius counts as reaching the
// middle.
void ObjectPaint::ring(Painter& p, double r, double width, const Color& c) {
    p.circle(0, 0, r);
    double inner = std::max(0.0, (r - width) / r);
    p.fillRadial({0, 0}, 0, r,
                 {{0, c.withAlpha(0)}, {inner, c.withAlpha(0)}, {(1 + inner) / 2, c}, {1, c.withAlpha(0)}});
}

}  // namespace bundlegen
