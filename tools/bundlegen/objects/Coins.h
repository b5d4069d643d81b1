#pragma once
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/kit/Color.h"
#include "tools/bundlegen/kit/Painter.h"
#include "tools/bundlegen/objects/ObjectRig.h"

namespace bundlegen {

// The coins: silver and gold, big and small, each stamped with a star. Idle they spin
// (the face narrowing to its rim and back) and bob in a soft glow; tapped, they pop in a
// bright ring of sparkles; pulled in by the magnet, they shrink into a twinkle. The face is
// the slot "coin" alone, with no other attachment, so the magnet's fade of that slot
// takes the whole coin.
class Coins {
public:
    // A skeleton drawer for every coin kind.
    static void registerArt(ArtCatalog& catalog);

    struct Metal {
        Color face, rim, stamp;
    };

private:
    static SkeletonArt _coin(const ArtRequest& request, const Metal& metal, double diameter);
    static void _drawFace(Painter& p, const Metal& metal, double r, double line);
    static void _animate(ObjectRig& rig, double diameter);
};

}  // namespace bundlegen
