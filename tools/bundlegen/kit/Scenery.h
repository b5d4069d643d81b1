#pragma once
#include <functional>

#include "tools/bundlegen/kit/Color.h"
#include "tools/bundlegen/kit/Painter.h"
#include "tools/bundlegen/kit/Rng.h"
#include "tools/bundlegen/kit/TileStrip.h"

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
    // Snow on the upper slopes of a tier whose outline `tier` traces: the tier in white, then,
    // inside it, the tier again `drop` lower with the needles' shading across left..right.
    static void snowOnTier(Painter& p, const std::function<void()>& tier, double left, double right,
                           const Stops& shading, const Color& snow, double drop);
    // The outline of a flat conifer: tiers stepping out towards the foot, each tier's tip
    // followed by a notch back in, and a snow cap on the top. Fractions are of the height
    // unless said otherwise; the defaults are the spruce's.
    struct SilhouetteShape {
        double halfWidth = 0.2;  // half the lowest tier's width
        int tiers = 5;
        double topWidth = 0.35;    // the width at the top, of the lowest tier's
        double notchInset = 0.45;  // how far out a notch reaches, of its tier's half width
        double notchDrop = 0.03;   // how far the notch sits above its tier's tip
        double capHalf = 0.3;      // the cap's half width, of halfWidth
        double capSide = 0.8;      // height of the cap's side corners above the foot
        double capBottom = 0.84;   // height of the cap's lower middle above the foot
    };
    // A flat spruce silhouette for far rows: one colour, jagged tiers, a white tip.
    static void spruceSilhouette(Painter& p, double x, double baseY, double height, const Color& fill,
                                 const Color& snow);
    // The same for another conifer, of that outline.
    static void spruceSilhouette(Painter& p, double x, double baseY, double height, const Color& fill,
                                 const Color& snow, const SilhouetteShape& shape);
    // A slim birch: white trunk with dark marks and a loose crown of bare twigs.
    static void birch(Painter& p, double x, double baseY, double height, const Color& bark, const Color& marks,
                      Rng& rng);
    // Fills from a wavy top edge (y = edge(x), x across [0, width]) down to `bottom`, with a
    // vertical gradient from `top` colour at `gradientTop` to `low` at `bottom`.
    static void ground(Painter& p, double width, double bottom, const std::function<double(double)>& edge,
                       const Color& top, const Color& low, double gradientTop);
};

}  // namespace bundlegen
