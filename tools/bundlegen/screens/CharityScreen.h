#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// One page about Snow Sprouts, the children's sports charity the game supports: the name on a
// ribbon, a picture of children on a snowy hill, a block of text, two lines about the game's
// share, and home. It slides in ("appear") and out ("disappear").
class CharityScreen {
public:
    static void registerArt(ArtCatalog& catalog);

private:
    static SkeletonArt _screen(const ArtRequest& request);
};

}  // namespace bundlegen
