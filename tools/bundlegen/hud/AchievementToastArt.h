#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// The toast of a completed achievement: a panel that slides in below the top-right corner
// with the achievement's picture (the game puts it in "achievement_icon") and its two lines,
// each a white text over a darker copy of itself, then slides out again.
class AchievementToastArt {
public:
    static void registerArt(ArtCatalog& catalog);

    static constexpr double ICON = 92;  // the picture's side, art units

private:
    static SkeletonArt _skeleton(const ArtRequest& request);
};

}  // namespace bundlegen
