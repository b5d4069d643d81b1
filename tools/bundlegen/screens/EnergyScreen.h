#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// The offer when the lives run out: a low window over the run with two lines of text, an
// energy bar with its price, "GET BAR" and "FINISH".
class EnergyScreen {
public:
    static void registerArt(ArtCatalog& catalog);

private:
    static SkeletonArt _screen(const ArtRequest& request);
};

}  // namespace bundlegen
