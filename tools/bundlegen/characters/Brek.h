#pragma once
#include <vector>

#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/characters/SkierFigure.h"

namespace bundlegen {

// Brek, the hero: a cheerful young skier in a red suit with white stripes. His skeleton
// skis, stumbles when an obstacle hits him, falls, lies dazed in the snow and gets up for
// good; each environment's skin gives his suit its accents and his hats their colours.
class Brek {
public:
    static void registerArt(ArtCatalog& catalog);

    static SkierFigure::Look look();
    // The skins the entry asks for, with their colours; each skin's images go under
    // `prefix(skin)`, the shared ones under the returned default prefix.
    static std::vector<SkierFigure::SkinLook> skins(const AssetEntry& entry,
                                                    const std::function<std::string(const std::string&)>& prefix);
    // Where a skin's images go in the skeleton's folder: its atlas's folder.
    static std::string skinFolder(const AssetEntry& entry, const std::string& skin);

    static constexpr double RUNNING_PERIOD = 0.7;

private:
    static SkeletonArt _skeleton(const ArtRequest& request);
    static void _stumble(CharacterRig& rig, const SkierFigure& figure, const std::string& name);
    static SkierFigure::Stance _lying(const SkierFigure& figure);
    static void _fall(CharacterRig& rig, const SkierFigure& figure, const std::string& name);
    static void _lie(CharacterRig& rig, const SkierFigure& figure, const std::string& name);
    static void _getUp(CharacterRig& rig, const SkierFigure& figure, const std::string& name);
};

}  // namespace bundlegen
