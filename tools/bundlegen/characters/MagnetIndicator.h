#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// The coin magnet floating over Brek's head while it works: a red horseshoe with white tips
// pointing down at him, its field pulsing. It pops in, hovers, and spins away when done.
class MagnetIndicator {
public:
    static void registerArt(ArtCatalog& catalog);

    static constexpr double HOVER_PERIOD = 1.2;

private:
    static SkeletonArt _skeleton(const ArtRequest& request);
};

}  // namespace bundlegen
