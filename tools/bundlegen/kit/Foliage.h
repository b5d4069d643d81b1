#pragma once
#include "tools/bundlegen/kit/Color.h"
#include "tools/bundlegen/kit/Painter.h"
#include "tools/bundlegen/kit/Rng.h"

namespace bundlegen {

// Green growth for warm places: leaves, fronds, ferns, grass, bushes and flowers, in the
// house style (flat fills, soft gradients, light from the top left, no outlines).
// Angles are degrees on the picture: 0 points right, 90 down, -90 up.
class Foliage {
public:
    // How the leaflets sit along a frond.
    struct FrondStyle {
        int leaflets = 14;       // on each side
        double leaflet = 0.3;    // longest leaflet, as a share of the frond's length
        double sweep = 55;       // degrees between leaflet and midrib, towards the tip
        double hang = 0;         // 0..1: how far the leaflets turn to hang straight down
        double slimness = 0.28;  // leaflet width over its length
    };

    // A broad leaf with its darker lower half and midrib.
    static void leaf(Painter& p, Point stem, double angle, double length, double width, const Color& fill);
    // A midrib that bends under its weight (`droop`, a share of its length) with leaflets
    // on both sides, all in one fill darkening towards the base.
    static void frond(Painter& p, Point base, double angle, double length, double droop, const Color& fill,
                      const FrondStyle& style);
    // Fronds fanning up and out from one root, the back ones a shade darker.
    static void fern(Painter& p, Point base, double size, const Color& fill, Rng& rng);
    // Tapering blades from one root, leaning either way by up to `spread` degrees.
    static void grassTuft(Painter& p, Point base, double height, double spread, int blades, const Color& fill,
                          Rng& rng);
    // A rounded mass of leaf clumps filling the ellipse, lit from the top left: bushes,
    // canopies.
    static void clump(Painter& p, Point centre, double rx, double ry, const Color& fill, Rng& rng);
    // Five round petals about a heart.
    static void flower(Painter& p, Point centre, double radius, const Color& petals, const Color& heart);
};

}  // namespace bundlegen
