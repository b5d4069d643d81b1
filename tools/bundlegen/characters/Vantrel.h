#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// Vantrel, the rival on the Sochi tracks: a racer in dark blue with a yellow stripe, a
// helmet and a mirrored visor, who strides past Brek with his chin up.
class Vantrel {
public:
    static void registerArt(ArtCatalog& catalog);

    static constexpr double RUNNING_PERIOD = 0.64;

private:
    static SkeletonArt _skeleton(const ArtRequest& request);
};

}  // namespace bundlegen
