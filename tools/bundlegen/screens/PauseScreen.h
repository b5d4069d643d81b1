#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// The pause window: "PAUSED" on a ribbon, three lines of text, a big pause sign, home and
// CONTINUE; it shrinks away when closed.
class PauseScreen {
public:
    static void registerArt(ArtCatalog& catalog);

private:
    static SkeletonArt _screen(const ArtRequest& request);
};

}  // namespace bundlegen
