#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// The airport scanner's picture of the hero: Brek's bones, skis and poles glowing on a dark
// screen, striding on as a bright scan line sweeps over him.
class Xray {
public:
    static void registerArt(ArtCatalog& catalog);

    static constexpr double SCAN_PERIOD = 1.4;

private:
    static SkeletonArt _skeleton(const ArtRequest& request);
};

}  // namespace bundlegen
