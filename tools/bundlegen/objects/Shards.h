#pragma once
#include <cstdint>
#include <vector>

#include "tools/bundlegen/kit/Painter.h"

namespace bundlegen {

// Breaks a convex outline into pieces: the cells of scattered points (each cell holds the
// part of the outline nearer its point than any other), so the pieces fit together exactly.
class Shards {
public:
    using Polygon = std::vector<Point>;

    // `count` pieces of `outline`, their points scattered from `seed`: one near the middle,
    // the others on a jittered ring, so no piece is a sliver.
    static std::vector<Polygon> split(const Polygon& outline, int count, uint64_t seed);
    // The cells of `points` within `outline`.
    static std::vector<Polygon> cells(const Polygon& outline, const std::vector<Point>& points);

    static Point centroid(const Polygon& polygon);
    // The bounding box as {left, top} and {right, bottom}.
    static std::pair<Point, Point> bounds(const Polygon& polygon);
    // The polygon grown about its centroid by `margin` (roughly): room for an outline.
    static Polygon grown(const Polygon& polygon, double margin);

private:
    // The part of `polygon` on the side of the line through `at` that `normal` points away from.
    static Polygon _clip(const Polygon& polygon, Point at, Point normal);
};

}  // namespace bundlegen
