#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/kit/Painter.h"
#include "tools/bundlegen/objects/BoxShape.h"
#include "tools/bundlegen/objects/ObjectRig.h"

namespace bundlegen {

// The box obstacles: stacks of nailed wooden crates. The first tap cracks them (split
// boards, a shake, splinters) and they stand on cracked; the second bursts them, every
// plank flying off on its own. Run into, they tumble over to the right, the cracked ones
// shedding loose boards.
class Boxes {
public:
    // A skeleton drawer for every tap obstacle of the tutorial class "box".
    static void registerArt(ArtCatalog& catalog);

    // One crate of a stack: the middle of its front face across, the height its bottom
    // rests at above the snow, the front face's side and a slight tilt (degrees).
    struct Crate {
        double x, rest, size, tilt;
    };

    // One board or face of a crate, in the crate's picture frame (y down).
    struct Piece {
        std::string name;
        std::vector<Point> outline;  // the clip of a face, or the board's four corners
        bool crackable = false;      // has a split twin for the cracked crate
    };

private:
    static SkeletonArt _stack(const ArtRequest& request);
    static void _rigCrate(ObjectRig& rig, int index, const Crate& crate);
    static void _animate(ObjectRig& rig, const std::vector<Crate>& crates);
    static std::vector<Piece> _pieces(const BoxShape& box);
    static void _drawPiece(Painter& p, const BoxShape& box, const Piece& piece, double line, bool cracked,
                           uint64_t seed);
};

}  // namespace bundlegen
