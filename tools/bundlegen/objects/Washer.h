#pragma once
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/kit/Painter.h"
#include "tools/bundlegen/objects/BoxShape.h"
#include "tools/bundlegen/objects/ObjectRig.h"

namespace bundlegen {

// The washing machine obstacle: a white box with a control panel and a round glass door,
// laundry tumbling behind it. Idle the drum turns and the machine shakes on its spin;
// swiped down, it is crushed flat and its door pops off in a spurt of foam; run into, it
// tips over to the right, the door swings open and foam pours out over the snow.
class Washer {
public:
    // A skeleton drawer for every swipe obstacle of the tutorial class "washer".
    static void registerArt(ArtCatalog& catalog);

private:
    static SkeletonArt _washer(const ArtRequest& request);
    static void _drawBody(Painter& p, const BoxShape& box, double line);
    static void _drawDrum(Painter& p, double radius, double line);
    static void _drawDoor(Painter& p, double radius, double line, bool open);
    static void _animate(ObjectRig& rig);
};

}  // namespace bundlegen
