#pragma once
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/kit/Painter.h"
#include "tools/bundlegen/objects/ObjectRig.h"

namespace bundlegen {

// The barrier obstacle: a red and white striped boom on a post with a warning lamp, its
// tip resting in a fork. Idle the lamp blinks; swiped up, the boom swings up and the lamp
// turns green; run into, the boom snaps, its outer half falling to the snow in splinters.
class Barrier {
public:
    // A skeleton drawer for every swipe obstacle of the tutorial class "schlagbaum".
    static void registerArt(ArtCatalog& catalog);

private:
    static SkeletonArt _barrier(const ArtRequest& request);
    // The whole boom along +x from its pivot, clipped to [from, to] along it; a broken end
    // is a splintered zigzag instead of a clean cut.
    static void _drawBoom(Painter& p, double from, double to, double line, bool brokenAtStart, bool brokenAtEnd);
    static void _drawPost(Painter& p, double height, double line);
    static void _drawFork(Painter& p, double height, double line);
    static void _animate(ObjectRig& rig);
};

}  // namespace bundlegen
