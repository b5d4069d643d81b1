/*
 * Draws trees and ground strips from proportions of a given height or width, so each scales as a
 * whole. The detailed spruce stacks shaded tiers and passes each outline as a callback to the snow
 * step, which has to trace it several times. The silhouette is one flat polygon with a snow cap.
 * The birch layers twigs, trunk and bark marks along a shared lean, and is the only one here that
 * uses random numbers. Later fills cover earlier ones, so the order of the steps matters.
 */
#include "tools/bundlegen/kit/Scenery.h"

#include <cmath>
#include <vector>

namespace bundlegen {

void Scenery::spruce(Painter& p, double x, double baseY, double height, const SpruceColors& c, double snowDepth) {
    double width = height * 0.46;
    // Runs from 14% of the height above the base to 2% below it, so the trunk sinks slightly into
    // the ground.
    p.rect(x - width * 0.06, baseY - height * 0.14, width * 0.12, height * 0.16);
    p.fill(c.trunk);
    const int tiers = 4;
    for (int t = 0; t < tiers; ++t) {
        // Tiers overlap, and lower ones are painted over the hem of those above. At height 100 the
        // first spans 100 down to 61 above the base and the second 80 down to 44.
        double top = baseY - height + t * height * 0.2;
        double bottom = baseY - height * 0.1 - (tiers - 1 - t) * height * 0.17;
        // Widens from 56.5% of the full width at the top tier to all of it at the lowest.
        double half = width * (0.42 + 0.58 * (t + 1) / tiers) / 2;
        // A callable, because clipping and filling each use up the path and it must be traced
        // afresh. It refers to this pass's locals, so it must not outlive the pass.
        auto tier = [&] {
            cairo_t* cr = p.cr();
            double h = bottom - top;
            cairo_move_to(cr, x, top);
            cairo_curve_to(cr, x + half * 0.3, top + h * 0.5, x + half * 0.8, bottom - h * 0.1, x + half, bottom);
            cairo_curve_to(cr, x + half * 0.5, bottom - h * 0.12, x - half * 0.5, bottom - h * 0.12, x - half, bottom);
            cairo_curve_to(cr, x - half * 0.8, bottom - h * 0.1, x - half * 0.3, top + h * 0.5, x, top);
            cairo_close_path(cr);
        };
        const Stops shading = {{0, c.needles.shade(0.12)}, {1, c.needles.shade(-0.2)}};
        tier();
        p.fillLinear({x - half, 0}, {x + half, 0}, shading);
        // Snow thickness is a share of the tier's own height, so taller tiers carry a deeper band.
        snowOnTier(p, tier, x - half, x + half, shading, c.snow, (bottom - top) * snowDepth);
    }
}

void Scenery::snowOnTier(Painter& p, const std::function<void()>& tier, double left, double right, const Stops& shading,
                         const Color& snow, double drop) {
    p.save();
    tier();
    // Limits everything below to the tier's outline, so the shifted copy cannot spill out under
    // the hem.
    cairo_clip(p.cr());
    tier();
    p.fill(snow);
    // The clip stays where it was set while the next outline moves down. Repainting the needles
    // there leaves snow visible only in a band along the upper edges, drop units deep vertically.
    p.translate(0, drop);
    tier();
    p.fillLinear({left, 0}, {right, 0}, shading);
    p.restore();
}

void Scenery::spruceSilhouette(Painter& p, double x, double baseY, double height, const Color& fill,
                               const Color& snow) {
    spruceSilhouette(p, x, baseY, height, fill, snow, SilhouetteShape{});
}

void Scenery::spruceSilhouette(Painter& p, double x, double baseY, double height, const Color& fill, const Color& snow,
                               const SilhouetteShape& s) {
    const double half = height * s.halfWidth;
    const double grow = 1 - s.topWidth;
    // The outline starts at the tip, goes down the right side and comes back up the left.
    std::vector<Point> shape{{x, baseY - height}};
    for (int t = 1; t <= s.tiers; ++t) {
        double y = baseY - height + height * t / s.tiers;
        double w = half * (s.topWidth + grow * t / s.tiers);
        shape.push_back({x + w, y});
        // The notch lies inward of the tier's point and above it. The lowest tier has none, so the
        // tree ends in a flat base.
        if (t < s.tiers) shape.push_back({x + w * s.notchInset, y - height * s.notchDrop});
    }
    for (int t = s.tiers; t >= 1; --t) {
        double y = baseY - height + height * t / s.tiers;
        double w = half * (s.topWidth + grow * t / s.tiers);
        // Going upwards the notch comes before the point, mirroring the right side; swapping them
        // would make the outline cross itself.
        if (t < s.tiers) shape.push_back({x - w * s.notchInset, y - height * s.notchDrop});
        shape.push_back({x - w, y});
    }
    p.polygon(shape);
    p.fill(fill);
    // The cap shares the tree's tip and uses the same half width, so it scales with the
    // silhouette.
    p.polygon({{x, baseY - height},
               {x + half * s.capHalf, baseY - height * s.capSide},
               {x, baseY - height * s.capBottom},
               {x - half * s.capHalf, baseY - height * s.capSide}});
    p.fill(snow);
}

void Scenery::birch(Painter& p, double x, double baseY, double height, const Color& bark, const Color& marks,
                    Rng& rng) {
    double w = height * 0.035;
    // Up to 4% of the height either way. Twigs, trunk and marks all offset x by lean times their
    // height share, which keeps them attached.
    double lean = rng.uniform(-0.04, 0.04) * height;
    // Crown: fine twigs, drawn first so the trunk sits over them.
    for (int i = 0; i < 9; ++i) {
        double t = 0.35 + 0.6 * i / 9.0;
        double sx = x + lean * t, sy = baseY - height * t;
        // Twigs alternate sides, starting on the left.
        double side = (i % 2 ? 1 : -1) * rng.uniform(0.08, 0.2) * height;
        cairo_move_to(p.cr(), sx, sy);
        cairo_curve_to(p.cr(), sx + side * 0.4, sy - height * 0.05, sx + side * 0.8, sy - height * 0.06, sx + side,
                       sy - height * rng.uniform(0.02, 0.12));
        p.stroke(marks.mix(bark, 0.45).withAlpha(0.8), w * 0.28);
    }
    std::vector<Point> trunk{
        {x - w, baseY}, {x + w, baseY}, {x + lean + w * 0.35, baseY - height}, {x + lean - w * 0.35, baseY - height}};
    p.polygon(trunk);
    p.fillLinear({x - w, 0}, {x + w, 0}, {{0, bark}, {1, bark.shade(-0.15)}});
    // The dark dashes across the bark.
    int dashes = static_cast<int>(height / (w * 2.2));
    // The width is a fixed share of the height, so the count is the same for any tree: 1 / (0.035
    // * 2.2) is about 12.99, cut to 12.
    for (int i = 0; i < dashes; ++i) {
        double t = rng.uniform(0.03, 0.97);
        double cx = x + lean * t, cy = baseY - height * t;
        double half = w * (1 - 0.6 * t) * rng.uniform(0.3, 0.9);
        double side = rng.chance(0.5) ? -1 : 1;
        // Sets the mark flush with one edge of the trunk, whose half width shrinks from w at the
        // base to 0.35 w at the top.
        p.roundedRect(cx + (side > 0 ? w * (1 - 0.65 * t) - half * 2 : -w * (1 - 0.65 * t)), cy, half * 2, w * 0.28,
                      w * 0.1);
        p.fill(marks);
    }
}

void Scenery::ground(Painter& p, double width, double bottom, const std::function<double(double)>& edge,
                     const Color& top, const Color& low, double gradientTop) {
    std::vector<Point> shape;
    const double step = 12;
    // Samples the edge every 12 units, so finer detail is flattened. The loop stops before the
    // width: for 30 it takes 0, 12 and 24, and the end point is added separately.
    for (double x = 0; x < width; x += step) shape.push_back({x, edge(x)});
    // The last point is the edge at the strip's end, which equals the start on a periodic edge.
    shape.push_back({width, edge(width)});
    shape.push_back({width, bottom});
    shape.push_back({0, bottom});
    p.polygon(shape);
    // The gradient starts at a fixed height, not at the edge, so the shading stays level under
    // hills; anything above gradientTop gets the plain top colour.
    p.fillLinear({0, gradientTop}, {0, bottom}, {{0, top}, {1, low}});
}

}  // namespace bundlegen
