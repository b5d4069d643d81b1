/*
 * Lays down and paints shaded, outlined shapes on a cairo path, and works out where the joints and
 * feet of a figure belong. The painting helpers share the painter's current path: a shape is laid
 * down first, then filled and, if wanted, stroked. The geometry helpers keep no state; they take
 * picture points with y pointing down, while angles come out counter-clockwise as seen on screen.
 * Drawing scales are looked up in the loaded game config.
 */
#include "tools/bundlegen/characters/CharacterKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "config/Config.h"

namespace bundlegen {

// Compares the path with the skeletons of the skier, coach, competitors, chasers and objects; a
// path that matches none leaves zero and throws.
double CharacterKit::drawScale(const std::string& skeletonPath) {
    const GameConfig& g = config.game;
    double best = 0;
    auto use = [&](const std::string& file, double scale) {
        if (file == skeletonPath) best = std::max(best, scale);
    };
    // The skier is zoomed in on the menu.
    use(g.skier.spine, g.skier.scale * std::max(1.0, g.skier.menu_zoom.zoom));
    use(g.skier.spine_ffwd, g.skier.scale);
    use(g.skier.magnet_indicator.spine.file, g.skier.magnet_indicator.spine.scale);
    for (const auto& [kind, chaser] : g.skier.chaser_types) use(chaser.spine.file, chaser.spine.scale);
    use(g.coach.spine, g.coach.scale);
    for (const auto& competitor : g.competitors) use(competitor.spine, competitor.scale);
    for (const auto& [name, kind] : g.objects)
        if (kind.spine) use(kind.spine->file, kind.spine->scale);
    if (best <= 0) throw std::invalid_argument("the data shows no skeleton " + skeletonPath);
    return best;
}

void CharacterKit::lit(Painter& p, const Color& c, double line, double light) {
    double x0, y0, x1, y1;
    // The gradient spans the path's bounding box, so the extents are read while the path still
    // exists; the fill then preserves it for the outline.
    cairo_path_extents(p.cr(), &x0, &y0, &x1, &y1);
    p.fillLinearPreserve({x0, y0}, {x1, y1}, {{0, c.shade(light)}, {0.55, c}, {1, c.shade(-light * 0.8)}});
    // Without an outline the preserved path has to be dropped by hand, or the next shape would be
    // joined to it.
    if (line > 0)
        p.stroke(outlineOf(c), line);
    else
        cairo_new_path(p.cr());
}

void CharacterKit::flat(Painter& p, const Color& c, double line) {
    if (line > 0)
        p.fillOutlined(c, outlineOf(c), line);
    else
        p.fill(c);
}

void CharacterKit::limb(Painter& p, Point a, Point b, double width, const Color& c, double line) {
    p.capsule(a, b, width);
    lit(p, c, line);
}

void CharacterKit::eye(Painter& p, Point c, double r, double lookX, double lookY) {
    p.circle(c.x, c.y, r);
    p.fillOutlined(Color::hex("#FFFFFF"), Color::hex("#2B2B2B"), r * 0.22);
    double pr = r * 0.55;
    Point pupil{c.x + lookX * (r - pr) * 0.9, c.y + lookY * (r - pr) * 0.9};
    p.circle(pupil.x, pupil.y, pr);
    p.fill(Color::hex("#1E1E24"));
    p.circle(pupil.x - pr * 0.35, pupil.y - pr * 0.4, pr * 0.35);
    p.fill(Color{1, 1, 1, 0.9});
}

void CharacterKit::star(Painter& p, Point c, double outer, double inner, double rotation) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        // Rotation 0 starts straight up, and steps of 36 degrees alternate outer tips with inner
        // notches.
        double a = (rotation - 90 + i * 36) * std::numbers::pi / 180;
        double r = i % 2 == 0 ? outer : inner;
        points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    p.polygon(points);
}

void CharacterKit::furry(Painter& p, const std::vector<Point>& points, double tuft) {
    size_t n = points.size();
    if (n < 3) return;
    cairo_t* cr = p.cr();
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 0; i < n; ++i) {
        Point a = points[i], b = points[(i + 1) % n];
        double dx = b.x - a.x, dy = b.y - a.y;
        double len = std::hypot(dx, dy);
        if (len <= 0) continue;
        // A tuft bulging outwards (to the left of travel for a clockwise outline on screen).
        Point mid{(a.x + b.x) / 2 - dy / len * tuft, (a.y + b.y) / 2 + dx / len * tuft};
        cairo_curve_to(cr, a.x + (mid.x - a.x) * 0.9, a.y + (mid.y - a.y) * 0.9, mid.x, mid.y, b.x, b.y);
    }
    cairo_close_path(cr);
}

Point CharacterKit::reach(Point root, Point end, double l1, double l2, double bend) {
    double dx = end.x - root.x, dy = end.y - root.y;
    double d = std::hypot(dx, dy);
    double maxReach = (l1 + l2) * 0.999;
    // The tiny addition keeps the distance above zero even for equal bones, so the division below
    // holds.
    double minReach = std::abs(l1 - l2) * 1.001 + 1e-6;
    double dc = std::clamp(d, minReach, maxReach);
    double ux = d > 0 ? dx / d : 1, uy = d > 0 ? dy / d : 0;
    // Distance along root→end to the foot of the knee, and the knee's height off that line.
    double a = (l1 * l1 - l2 * l2 + dc * dc) / (2 * dc);
    // With bones of 100 and 96 and a distance of 150, the foot of the knee lies 77.6 along the
    // line and the knee 63.1 off it.
    double h = std::sqrt(std::max(0.0, l1 * l1 - a * a));
    // The right of the direction of travel on a y-down picture is (-uy, ux).
    return {root.x + ux * a - uy * h * bend, root.y + uy * a + ux * h * bend};
}

// With stride 160, lift 60 and stance 0.5, the foot is at +80 at phase 0, at -80 at 0.5, and back
// over the anchor but 60 up at 0.75. Both halves meet at the same points, so the step has no jump.
Point CharacterKit::footAt(Point anchor, double phase, double stride, double lift, double stance) {
    double p = phase - std::floor(phase);
    if (p < stance) return {anchor.x + stride * (0.5 - p / stance), anchor.y};
    double t = (p - stance) / (1 - stance);
    return {anchor.x + stride * (-0.5 + t), anchor.y - lift * std::sin(std::numbers::pi * t)};
}

double CharacterKit::angleOf(Point a, Point b) { return std::atan2(-(b.y - a.y), b.x - a.x) * 180 / std::numbers::pi; }

}  // namespace bundlegen
