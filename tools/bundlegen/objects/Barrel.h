#pragma once
#include <string>
#include <vector>

#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/kit/Painter.h"
#include "tools/bundlegen/objects/ObjectRig.h"

namespace bundlegen {

// The barrel obstacles: herring barrels with iron hoops and fish tails peeking out of the
// top, one barrel or a big and a small one. Idle the tails wag; swiped, the barrels hop
// and roll away end over end, flinging their fish; run into, they tip over to the right
// and the herrings spill out onto the snow.
class Barrel {
public:
    // A skeleton drawer for every swipe obstacle of the tutorial class "barrel".
    static void registerArt(ArtCatalog& catalog);

    // One barrel: the middle of its bottom across, its height and its widest width.
    struct Cask {
        double x, height, width;
    };

private:
    static SkeletonArt _barrels(const ArtRequest& request, int variant);
    static void _rigBrine(ObjectRig& rig, int index, const Cask& cask);
    static void _rigCask(ObjectRig& rig, int index, const Cask& cask);
    static void _animate(ObjectRig& rig, const std::vector<Cask>& casks);
    static void _drawBody(Painter& p, const Cask& cask, double line);
    static void _drawRim(Painter& p, const Cask& cask, double line);
    // A herring head down, its tail at the top; `whole` false draws only what shows above
    // the barrel's rim.
    static void _drawFish(Painter& p, double length, double width, double line, bool whole);
};

}  // namespace bundlegen
