/*
 * Draws plants by adding outlines to the painter's current path and then filling them, often many
 * shapes in one fill so that they share one gradient. Leaves and fronds are built from the same
 * pointed leaf shape, and a fern is a fan of fronds. Shades are derived from the one fill colour
 * passed in. The scattered plants take their variation from the caller's Rng, so the order of the
 * draws is part of the picture: adding or moving one changes what a given seed produces.
 */
#include "tools/bundlegen/kit/Foliage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bundlegen {

namespace {

constexpr double DEG = std::numbers::pi / 180;

// Adds a pointed leaf from `stem` towards `angle` to the current path; `lowerHalf` only
// the half below its midrib.
void leafShape(cairo_t* cr, Point stem, double angle, double length, double width, bool lowerHalf) {
    // Points are transformed as they are added, and the path is not part of cairo's saved state.
    // The leaf therefore stays in place after the restore, while the rotation does not leak to the
    // caller.
    cairo_save(cr);
    cairo_translate(cr, stem.x, stem.y);
    cairo_rotate(cr, angle * DEG);
    const double w = width / 2;
    cairo_move_to(cr, 0, 0);
    // Negative y is the upper side before rotation; the half leaf replaces that curve with a
    // straight midrib.
    if (!lowerHalf)
        cairo_curve_to(cr, length * 0.3, -w * 1.1, length * 0.7, -w * 0.9, length, 0);
    else
        cairo_line_to(cr, length, 0);
    cairo_curve_to(cr, length * 0.7, w * 0.9, length * 0.3, w * 1.1, 0, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

}  // namespace

void Foliage::leaf(Painter& p, Point stem, double angle, double length, double width, const Color& fill) {
    leafShape(p.cr(), stem, angle, length, width, false);
    p.fill(fill);
    leafShape(p.cr(), stem, angle, length, width, true);
    p.fill(fill.shade(-0.15));
    const double a = angle * DEG;
    cairo_move_to(p.cr(), stem.x, stem.y);
    // Stops at 90% of the length, short of the pointed tip.
    cairo_line_to(p.cr(), stem.x + std::cos(a) * length * 0.9, stem.y + std::sin(a) * length * 0.9);
    p.stroke(fill.shade(-0.3), width * 0.05);
}

void Foliage::frond(Painter& p, Point base, double angle, double length, double droop, const Color& fill,
                    const FrondStyle& style) {
    const double a = angle * DEG;
    const double dx = std::cos(a) * length, dy = std::sin(a) * length;
    // A straight line plus a sag that grows with t squared: at length 100 and droop 0.4 the middle
    // hangs 10 units lower and the tip 40.
    auto at = [&](double t) -> Point { return {base.x + dx * t, base.y + dy * t + droop * length * t * t}; };
    // The direction of the curve's derivative, so leaflets follow the bend and not the starting
    // angle.
    auto heading = [&](double t) { return std::atan2(dy + 2 * droop * length * t, dx) / DEG; };
    for (int i = 1; i <= style.leaflets; ++i) {
        // The last leaflet sits at 0.98, just before the tip; with 14 a side the first is near
        // 0.13.
        double t = 0.06 + 0.92 * i / style.leaflets;
        // Longest a quarter of the way out, small at the tip.
        double size = length * style.leaflet * std::min(1.0, t / 0.25) * (1 - 0.75 * t);
        for (int side : {-1, 1}) {
            double leafletAngle = heading(t) + side * style.sweep;
            // The remainder is the shortest signed turn to straight down. From -200 degrees it is
            // -70, not 290, so a partial hang never swings a leaflet the long way round.
            leafletAngle += std::remainder(90 - leafletAngle, 360) * style.hang;
            leafShape(p.cr(), at(t), leafletAngle, size, size * style.slimness, false);
        }
    }
    const Point tip = at(1);
    // Fills all leaflets at once, so the gradient runs along the whole frond and does not restart
    // in each leaflet.
    p.fillLinear(base, tip, {{0, fill.shade(-0.18)}, {1, fill.shade(0.08)}});
    cairo_move_to(p.cr(), base.x, base.y);
    for (int i = 1; i <= 12; ++i) {
        Point c = at(i / 12.0);
        cairo_line_to(p.cr(), c.x, c.y);
    }
    p.stroke(fill.shade(-0.25), length * 0.014);
}

void Foliage::fern(Painter& p, Point base, double size, const Color& fill, Rng& rng) {
    const int count = rng.range(6, 9);
    const FrondStyle style{12, 0.22, 60, 0, 0.32};
    // Every other frond stands behind, a shade darker, so the fan has depth.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = pass; i < count; i += 2) {
            // Each frond gets an equal slot between -166 and -14 degrees and is jittered about its
            // middle. With 8 fronds the first is centred on -156.5.
            double angle = -166 + 152 * (i + 0.5) / count + rng.uniform(-6, 6);
            // 1 for a vertical frond and near 0 for a flat one. Straight up gives a length factor
            // of 1 and a droop of 0.2; at -166 degrees they are about 0.7 and 0.5, so outer fronds
            // are shorter and sag more.
            double upright = std::abs(std::sin(angle * DEG));
            double length = size * (0.6 + 0.4 * upright) * rng.uniform(0.8, 1.05);
            double droop = 0.2 + 0.4 * (1 - upright);
            frond(p, base, angle, length, droop, pass == 0 ? fill.shade(-0.12) : fill, style);
        }
    }
}

void Foliage::grassTuft(Painter& p, Point base, double height, double spread, int blades, const Color& fill, Rng& rng) {
    cairo_t* cr = p.cr();
    const double w = height * 0.06;
    for (int i = 0; i < blades; ++i) {
        double a = (-90 + rng.uniform(-spread, spread)) * DEG;
        double h = height * rng.uniform(0.55, 1.0);
        double bx = base.x + rng.uniform(-1.5, 1.5) * w;
        Point tip{bx + std::cos(a) * h, base.y + std::sin(a) * h};
        // Rises first, then bends over towards its tip.
        Point bend{bx + (tip.x - bx) * 0.35, base.y - h * 0.75};
        cairo_move_to(cr, bx - w / 2, base.y);
        cairo_curve_to(cr, bx - w / 2, base.y - h * 0.4, bend.x, bend.y, tip.x, tip.y);
        cairo_curve_to(cr, bend.x + w * 0.4, bend.y, bx + w / 2, base.y - h * 0.4, bx + w / 2, base.y);
        cairo_close_path(cr);
    }
    // One fill for all blades, with the gradient set by the full height, so shorter blades end
    // before the lightest tone.
    p.fillLinear({0, base.y}, {0, base.y - height}, {{0, fill.shade(-0.25)}, {1, fill.shade(0.12)}});
}

void Foliage::clump(Painter& p, Point centre, double rx, double ry, const Color& fill, Rng& rng) {
    const int count = rng.range(9, 13);
    const double unit = std::min(rx, ry);
    // A solid core that closes gaps the random circles may leave.
    p.ellipse(centre.x, centre.y + ry * 0.1, rx * 0.85, ry * 0.8);
    for (int i = 0; i < count; ++i) {
        // The square root spreads the centres evenly over the area; a plain random reach would
        // crowd them in the middle.
        double t = rng.uniform(0, 2 * std::numbers::pi), reach = std::sqrt(rng.next());
        double r = unit * rng.uniform(0.3, 0.5);
        // Taking r off the reach keeps a circle from passing the ellipse's width or height.
        p.circle(centre.x + std::cos(t) * (rx - r) * reach, centre.y + std::sin(t) * (ry - r) * reach, r);
    }
    p.fillRadial({centre.x - rx * 0.35, centre.y - ry * 0.45}, 0, std::max(rx, ry) * 1.5,
                 {{0, fill.shade(0.2)}, {0.55, fill}, {1, fill.shade(-0.3)}});
    // Sunlit clusters on the upper left.
    for (int i = 0; i < 5; ++i) {
        // In radians, about -149 to -69 degrees, which is mostly up and left with y down.
        double t = rng.uniform(-2.6, -1.2);
        double r = unit * rng.uniform(0.14, 0.24);
        p.circle(centre.x + std::cos(t) * rx * 0.55, centre.y + std::sin(t) * ry * 0.55, r);
    }
    // Filled together, so overlapping translucent circles do not add up to brighter patches.
    p.fill(fill.shade(0.14).withAlpha(0.55));
}

void Foliage::flower(Painter& p, Point centre, double radius, const Color& petals, const Color& heart) {
    for (int i = 0; i < 5; ++i) {
        double a = (i * 72 - 90) * DEG;
        // Petals reach 0.55 + 0.48 = 1.03 times the radius, slightly past the nominal size.
        p.circle(centre.x + std::cos(a) * radius * 0.55, centre.y + std::sin(a) * radius * 0.55, radius * 0.48);
    }
    p.fill(petals);
    p.circle(centre.x, centre.y, radius * 0.32);
    p.fill(heart);
}

}  // namespace bundlegen
