#pragma once
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/kit/Painter.h"
#include "tools/bundlegen/objects/ObjectRig.h"

namespace bundlegen {

// The two pickups hanging over the track. The magnet: a red horseshoe with white tips that
// floats, rocks and crackles with its field, and when tapped flies up and fades. The extra
// life: a red heart with a white cross that beats, and when tapped swells and fades.
class Pickups {
public:
    // A skeleton drawer for every "Magnet" and "Health" kind.
    static void registerArt(ArtCatalog& catalog);

private:
    static SkeletonArt _magnet(const ArtRequest& request);
    static SkeletonArt _health(const ArtRequest& request);
    static void _drawMagnet(Painter& p, double size, double line);
    static void _drawField(Painter& p, double size, double phase);
    static void _drawHeart(Painter& p, double size, double line);
    // Twinkles that burst out as a pickup is collected, on bones "burst1"... under `parent`.
    static void _rigBurst(ObjectRig& rig, const std::string& parent, double size);
    static void _animateBurst(SkeletonWriter::Animation& a, double size, double duration);
};

}  // namespace bundlegen
