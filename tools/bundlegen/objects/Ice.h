#pragma once
#include <cstdint>
#include <vector>

#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/kit/Painter.h"
#include "tools/bundlegen/objects/BoxShape.h"
#include "tools/bundlegen/objects/ObjectRig.h"

namespace bundlegen {

// The ice cube obstacles: one, two or three translucent blue cubes on the snow. Idle they
// glint and twinkle; tapped, they crack and burst into shards that fly and fade; run into,
// they topple over to the right and slide along the snow.
class Ice {
public:
    // A skeleton drawer for every tap obstacle of the tutorial class "ice".
    static void registerArt(ArtCatalog& catalog);

    // One cube of a pile: the middle of its front face across, the height its bottom rests
    // at above the snow, the front face's side and a slight tilt (degrees).
    struct Cube {
        double x, rest, size, tilt;
    };

private:
    static SkeletonArt _pile(const ArtRequest& request);
    // Where a rigged cube's middle lies (from the root) and its shards (from that middle), y up.
    struct CubeParts {
        Point centre;
        std::vector<Point> shards;
    };

    static CubeParts _rigCube(ObjectRig& rig, int index, const Cube& cube, uint64_t seed);
    static void _drawCube(Painter& p, const BoxShape& box, double line, uint64_t seed);
    static void _drawCracks(Painter& p, const BoxShape& box, double line, uint64_t seed);
    static void _drawGlint(Painter& p, const BoxShape& box, double across);
    static void _animate(ObjectRig& rig, const std::vector<Cube>& cubes, const std::vector<CubeParts>& parts);
};

}  // namespace bundlegen
