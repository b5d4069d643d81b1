#pragma once
#include <cstdint>
#include <vector>

#include "tools/bundlegen/kit/Color.h"
#include "tools/bundlegen/kit/Painter.h"

namespace bundlegen {

// Drawing pieces that the obstacles and pickups share, in the house style: a darker
// outline of the fill's own hue, light from the top left, soft glows for the effects.
// Coordinates are the caller's, y down.
class ObjectPaint {
public:
    // The outline colour of a fill.
    static Color ink(const Color& fill);
    // Fills the current path with a top-left to bottom-right gradient around `base` and
    // outlines it; `from` and `to` span the gradient.
    static void shaded(Painter& p, Point from, Point to, const Color& base, double line, double light = 0.18);
    // A star of `points` points between radii `outer` and `inner`, as a path.
    static void star(Painter& p, Point c, double outer, double inner, int points, double degrees = 0);
    // A four-pointed twinkle with a soft halo, white unless tinted.
    static void twinkle(Painter& p, double r, const Color& tint = Color{1, 1, 1, 1});
    // A soft disc: the colour in the middle fading to nothing at r.
    static void glow(Painter& p, double r, const Color& c);
    // A round cloud of puffs filling about w × h, lit from the top left.
    static void cloud(Painter& p, double w, double h, const Color& c, uint64_t seed);
    // A soap bubble: a thin rim, a bright glint, a faint fill.
    static void bubble(Painter& p, double r);
    // A small jagged spark in hot colours.
    static void spark(Painter& p, double r);
    // A ring that fades towards its edges.
    static void ring(Painter& p, double r, double width, const Color& c);
};

}  // namespace bundlegen
