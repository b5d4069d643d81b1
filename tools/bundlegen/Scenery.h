#pragma once
#include <functional>

#include "tools/bundlegen/Color.h"
#include "tools/bundlegen/Painter.h"
#include "tools/bundlegen/Rng.h"
#include "tools/bundlegen/TileStrip.h"

namespace bundlegen {

// Shapes that recur across the environments' scenery, in the house style (no outlines on
// scenery, light from the top left). Coordinates are the caller's, y down.
class Scenery {
public:
    struct SpruceColors {
        Color needles;
        Color snow;
        Color trunk;
    };
    // A snow-laden spruce standing on (x, baseY): tiers of drooping branches with snow
    // on their upper slopes. `snowDepth` 0..1 is how much of each tier is white.
    static void spruce(Painter& p, double x, double baseY, double height, const SpruceColors& colors,
                       double snowDepth = 0.18);
    // A flat spruce silhouette for far rows: one colour, jagged tiers, a white tip.
    static void spruceSilhouette(Painter& p, double x, double baseY, double height, const Color& fill,
                                 const Color& snow);
    // A slim birch: white trunk with dark marks and a loose crown of bare twigs.
    static void birch(Painter& p, double x, double baseY, double height, const Color& bark, const Color& marks,
                      Rng& rng);
    // Fills from a wavy top edge (y = edge(x), x across [0, width]) down to `bottom`, with a
    // vertical gradient from `top` colour at `gradientTop` to `low` at `bottom`.
    static void ground(Painter& p, double width, double bottom, const std::function<double(double)>& edge,
                       const Color& top, const Color& low, double gradientTop);
};

}  // namespace bundlegen
