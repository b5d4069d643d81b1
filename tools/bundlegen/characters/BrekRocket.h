#pragma once
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/characters/SkierFigure.h"

namespace bundlegen {

// Brek's fast start: crouched on his skis atop a red and white rocket that roars along just
// over the snow, flame flickering. When the boost ends the rocket shoots off into the sky and
// Brek drops back onto the snow in his skiing stride, where the normal skeleton takes over.
class BrekRocket {
public:
    static void registerArt(ArtCatalog& catalog);

    static constexpr double LIFT = 80;  // how far the rocket carries him over the snow

private:
    static SkeletonArt _skeleton(const ArtRequest& request);
    static void _rocketParts(CharacterRig& rig, const std::string& folder);
    static SkierFigure::Stance _riding(const SkierFigure& figure, double bob);
    static void _flight(CharacterRig& rig, const SkierFigure& figure, const std::string& name);
    static void _exit(CharacterRig& rig, const SkierFigure& figure, const std::string& name);
};

}  // namespace bundlegen
