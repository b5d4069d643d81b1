#pragma once
#include <cstdint>
#include <vector>

#include "tools/bundlegen/kit/Canvas.h"
#include "tools/bundlegen/kit/Color.h"
#include "tools/bundlegen/kit/Painter.h"
#include "tools/bundlegen/kit/Rng.h"

namespace bundlegen {

// The rain forest's big shapes: trunks with buttress roots and moss, wax palms, lianas,
// banks of fog and beams of light. Coordinates are the caller's, y down.
class Jungle {
public:
    struct BarkColors {
        Color bark;
        Color shade;  // the side away from the light
        Color moss;
    };

    // A tall trunk standing on (x, baseY) and rising to topY, which may lie beyond the
    // picture; `roots` spreads buttress fins at its foot.
    static void trunk(Painter& p, double x, double baseY, double topY, double width, const BarkColors& colors,
                      bool roots, Rng& rng);
    // A wax palm: a slender ringed trunk and a crown of drooping fronds on top.
    static void palm(Painter& p, double x, double baseY, double height, const BarkColors& colors, const Color& leaves,
                     Rng& rng);
    // A vine hanging along the points, lit on its left, with leaves along it.
    static void liana(Painter& p, const std::vector<Point>& path, double width, const Color& stem, const Color& leaves,
                      Rng& rng);
    // A bank of fog across the whole canvas: thickest at `centreY`, gone `halfHeight`
    // above and below it, wispy along x and periodic in x so a strip stays seamless.
    static void fog(Canvas& canvas, double centreY, double halfHeight, const Color& color, double alpha, uint64_t seed);
    // A beam of light from `top` to `bottom`, soft at its sides and fading in at the top
    // and out at the bottom.
    static void beam(Painter& p, Point top, Point bottom, double topWidth, double bottomWidth, const Color& color,
                     double alpha);
};

}  // namespace bundlegen
