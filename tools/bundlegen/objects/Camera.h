#pragma once
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/kit/Painter.h"
#include "tools/bundlegen/objects/ObjectRig.h"

namespace bundlegen {

// The camera obstacle: a television camera hanging from the end of a long crane boom that
// reaches down over the track from a mast above the picture. Idle the boom drifts and the
// camera pans, its red light blinking; swiped up, the boom lifts it out of sight; run into,
// the camera swings wildly on its joint, its lens cracks and it throws sparks and smoke.
class Camera {
public:
    // A skeleton drawer for every swipe obstacle of the tutorial class "camera".
    static void registerArt(ArtCatalog& catalog);

private:
    static SkeletonArt _camera(const ArtRequest& request);
    static void _drawBoom(Painter& p, double length, double line);
    static void _drawMast(Painter& p, double height, double line);
    static void _drawHead(Painter& p, double line, bool broken);
    static void _animate(ObjectRig& rig);
};

}  // namespace bundlegen
