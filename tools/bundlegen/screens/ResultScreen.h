#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// The result after a run: a ribbon, the distance under "SCORE:", the best distance, the two
// obstacle kinds cleared most, home and GO.
class ResultScreen {
public:
    static void registerArt(ArtCatalog& catalog);

private:
    static SkeletonArt _screen(const ArtRequest& request);
};

}  // namespace bundlegen
