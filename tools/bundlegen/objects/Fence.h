#pragma once
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/kit/Painter.h"
#include "tools/bundlegen/objects/ObjectRig.h"

namespace bundlegen {

// The fence obstacle: an orange and white construction fence panel on two concrete feet,
// a warning sign on the mesh and a pennant on top. Idle the pennant flutters; swiped down,
// the panel is flattened into the snow; run into, it wobbles and falls over to the right.
class Fence {
public:
    // A skeleton drawer for every swipe obstacle of the tutorial class "fence".
    static void registerArt(ArtCatalog& catalog);

private:
    static SkeletonArt _fence(const ArtRequest& request);
    static void _drawPanel(Painter& p, double line);
    static void _drawFoot(Painter& p, double line);
    static void _drawPennant(Painter& p, double line, double wave);
    static void _animate(ObjectRig& rig);
};

}  // namespace bundlegen
