/*
 * Cuts an outline into cells by repeated half-plane clipping. split() scatters points from a seed
 * and hands them to cells(), which trims a copy of the outline for each point with _clip();
 * centroid() and bounds() place the points. Nothing is kept between calls, so equal arguments give
 * equal pieces.
 */
#include "tools/bundlegen/objects/Shards.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/bundlegen/kit/Rng.h"

namespace bundlegen {

Shards::Polygon Shards::_clip(const Polygon& polygon, Point at, Point normal) {
    // Negative on the side that is kept, zero on the line. The normal need not have unit length,
    // because t below is a ratio.
    auto side = [&](Point p) { return (p.x - at.x) * normal.x + (p.y - at.y) * normal.y; };
    Polygon out;
    for (size_t i = 0; i < polygon.size(); ++i) {
        Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        double sa = side(a), sb = side(b);
        if (sa <= 0) out.push_back(a);
        if ((sa < 0) != (sb < 0) && sa != sb) {
            // Where the edge crosses the line: sides of -5 and 5 give t = 0.5, the middle of the
            // edge.
            double t = sa / (sa - sb);
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return out;
}

std::vector<Shards::Polygon> Shards::cells(const Polygon& outline, const std::vector<Point>& points) {
    std::vector<Polygon> out;
    for (size_t i = 0; i < points.size(); ++i) {
        Polygon cell = outline;
        for (size_t j = 0; j < points.size() && !cell.empty(); ++j) {
            if (i == j) continue;
            Point mid{(points[i].x + points[j].x) / 2, (points[i].y + points[j].y) / 2};
            // Cuts along the bisector and keeps the half nearer point i. The points must differ:
            // equal ones give a zero normal, which cuts nothing.
            cell = _clip(cell, mid, {points[j].x - points[i].x, points[j].y - points[i].y});
        }
        // Cells with fewer than three corners are dropped, so results may not line up with the
        // points.
        if (cell.size() >= 3) out.push_back(cell);
    }
    return out;
}

std::vector<Shards::Polygon> Shards::split(const Polygon& outline, int count, uint64_t seed) {
    Rng rng(seed);
    Point c = centroid(outline);
    auto [lo, hi] = bounds(outline);
    const double rx = (hi.x - lo.x) / 2, ry = (hi.y - lo.y) / 2;
    std::vector<Point> points{{c.x + rng.uniform(-0.1, 0.1) * rx, c.y + rng.uniform(-0.1, 0.1) * ry}};
    const double start = rng.uniform(0, 2 * std::numbers::pi);
    for (int i = 1; i < count; ++i) {
        // The loop runs only for count of 2 or more, so the divisor is at least 1. A count of 5
        // spaces four points 90 degrees apart, give or take 14.
        double a = start + 2 * std::numbers::pi * (i - 1) / (count - 1) + rng.uniform(-0.25, 0.25);
        double r = rng.uniform(0.5, 0.75);
        points.push_back({c.x + std::cos(a) * rx * r, c.y + std::sin(a) * ry * r});
    }
    return cells(outline, points);
}

Point Shards::centroid(const Polygon& polygon) {
    // The mean of the corners, not of the area, so crowded corners pull it towards them.
    Point sum;
    for (const Point& p : polygon) {
        sum.x += p.x;
        sum.y += p.y;
    }
    double n = static_cast<double>(std::max<size_t>(1, polygon.size()));
    return {sum.x / n, sum.y / n};
}

std::pair<Point, Point> Shards::bounds(const Polygon& polygon) {
    // An empty polygon returns these limits unchanged, with lo above hi.
    Point lo{1e18, 1e18}, hi{-1e18, -1e18};
    for (const Point& p : polygon) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi};
}

Shards::Polygon Shards::grown(const Polygon& polygon, double margin) {
    Point c = centroid(polygon);
    Polygon out;
    for (const Point& p : polygon) {
        double dx = p.x - c.x, dy = p.y - c.y;
        double len = std::hypot(dx, dy);
        // Corners move out by the full margin but edges by less: on a square, a margin of 2 moves
        // the sides about 1.4. A corner on the centroid stays put, avoiding a division by zero.
        double k = len > 0 ? (len + margin) / len : 1;
        out.push_back({c.x + dx * k, c.y + dy * k});
    }
    return out;
}

}  // namespace bundlegen
